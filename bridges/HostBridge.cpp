/*
 * Turns a HostCall value into its row of the service table and makes that call with " " as the
 * text fallback.
 */
#include "HostBridge.h"

hostcall::Result HostBridge::call(HostCall which, std::initializer_list<hostcall::Arg> args) {
    const size_t index = static_cast<size_t>(which);
    // Count and anything above it have no row, so they get the neutral result.
    if (index >= static_cast<size_t>(HostCall::Count)) return hostcall::Result{false, 0, " "};
    const servicemethods::HostMethod& m = servicemethods::kServiceMethods[index];
    return hostcall::call({m.className, m.method, m.signature}, args, " ");
}
