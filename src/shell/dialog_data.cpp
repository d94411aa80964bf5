/*
 * Turns type information into readable names for the dialogs' log lines.
 */
#include "shell/dialog_data.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string_view>

std::string readableTypeName(const std::type_info& type) {
  if (type == typeid(std::string)) return "std::string";
  int status = 0;
  // The demangler allocates its result with malloc, hence std::free; on failure the raw name is
  // returned.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

std::string DialogData::typeName() const {
  return hasValue() ? readableTypeName(value_.type()) : "nothing";
}
