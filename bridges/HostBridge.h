#pragma once

#include <initializer_list>

#include "bridges/HostMethodCall.h"
#include "bridges/ServiceMethods.h"

namespace HostBridge {
// Calls the table's method through hostcall::call on this thread. Arguments must match the table's
// signature. A missing method, an exception or a null string leaves the neutral values: false, 0
// and " ".
hostcall::Result call(HostCall which, std::initializer_list<hostcall::Arg> args = {});
} // namespace HostBridge
