#pragma once
// A validator's verdict on a text: errCode 0 accepts it, any other value rejects it. A result
// nobody filled in ("invalid", -1) is a rejection.
#include <string>
#include <utility>

class TextValidateResult {
 public:
  TextValidateResult() = default;
  TextValidateResult(std::string errMsg, int errCode) : _errMsg(std::move(errMsg)), _errCode(errCode) {}

  const std::string& errMsg() const { return _errMsg; }
  int errCode() const { return _errCode; }

 private:
  std::string _errMsg = "invalid";
  int _errCode = -1;
};
