#pragma once
// A text to judge with the number TextValidator::GetNewValidateRequest gave it.
#include <string>
#include <utility>

class TextValidateRequest {
 public:
  TextValidateRequest(std::string text, int requestId) : content(std::move(text)), _requestId(requestId) {}

  std::string content;
  int RequestId() const { return _requestId; }

 private:
  int _requestId;
};
