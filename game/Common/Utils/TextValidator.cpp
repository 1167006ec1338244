/*
 * The base validator throws at the call itself rather than returning a faulted task; requests take
 * the shared counter's value before it moves on.
 */
#include "Common/Utils/TextValidator.h"

#include "engine/core/Errors.h"

engine::Task<std::shared_ptr<TextValidateResult>> TextValidator::ValidateTextInput(std::string) {
  throw engine::NotImplementedError("TextValidator.ValidateTextInput is not implemented; use a validator subclass");
}

std::shared_ptr<TextValidateRequest> TextValidator::GetNewValidateRequest(const std::string& text) {
  return std::make_shared<TextValidateRequest>(text, NextRequestID++);
}
