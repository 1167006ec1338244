#pragma once
// TextValidator: the scene service that judges typed text, asynchronously. The base validates
// nothing; a scene holds a subclass that overrides ValidateTextInput.
//
// ValidateTextInput returns an engine::Task whose result is a shared TextValidateResult (the
// awaiting caller owns it). An implementation completes the task with a result, at once or
// later, or faults it with an error that the caller sees when it takes the result. The base
// throws engine::NotImplementedError the moment it is called.
#include <memory>
#include <string>

#include "Common/GenericSingletonClass.h"
#include "Common/Utils/TextValidateRequest.h"
#include "Common/Utils/TextValidateResult.h"
#include "engine/core/Routine.h"

class TextValidator : public GenericSingletonClass<TextValidator> {
 public:
  // Shared by every validator; 0 when the process starts, never reset (main thread only).
  static inline int NextRequestID = 0;

  // Overrides take the text by value, so they may be coroutines.
  virtual engine::Task<std::shared_ptr<TextValidateResult>> ValidateTextInput(std::string content);

  // A request carrying text and the current NextRequestID, which then moves on by one.
  std::shared_ptr<TextValidateRequest> GetNewValidateRequest(const std::string& text);
};
