/*
 * Logs a task's stored error when its state is destroyed and no one has marked it observed.
 */
#include "engine/core/Task.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"

namespace engine {

TaskStateBase::~TaskStateBase() {
  if (error && !observed)
    Log::Error("Unobserved task failure" + (origin.empty() ? std::string() : " in " + origin) + ": " +
               DescribeException(error));
}

}  // namespace engine
