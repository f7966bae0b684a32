#pragma once

#include "ads/ChartboostMethods.h"
#include "bridges/AdsHandlerMethods.h"
#include "bridges/HostMethodCall.h"
#include "bridges/ServiceMethods.h"

// Every static Java method the library calls, table by table, with who calls it: JNI_OnLoad
// resolves them (jni/main.cpp) and docs/android.md lists them (tools/android_lists).
namespace hostmethods {

// visit(classPath, name, signature, caller) once per method, in the tables' order.
template <typename Visit> void forEach(Visit visit) {
    for (const hostcall::Method& m : adshandler::kAdsHandlerMethods)
        visit(m.classPath, m.name, m.signature, "ad network bridges (`AdNetworkJni.h`)");
    for (const servicemethods::HostMethod& m : servicemethods::kServiceMethods)
        visit(m.className, m.method, m.signature, "service bridges (`HostBridge`)");
    for (const hostcall::Method& m : chartboost::kChartboostMethods)
        visit(m.classPath, m.name, m.signature, "Chartboost bridge (`ChartboostX`)");
    const hostcall::Method& url = hostcall::kOpenURL;
    visit(url.classPath, url.name, url.signature, "store and web links (`hostcall::openURL`)");
}

} // namespace hostmethods
