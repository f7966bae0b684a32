# 32-bit ARM, hard float (Android's armeabi-v7a): scripts/cross armhf.
set(GLAMZY_CROSS_TRIPLET arm-linux-gnueabihf)
set(GLAMZY_CROSS_PROCESSOR armv7l)
set(GLAMZY_CROSS_QEMU arm)
set(GLAMZY_CROSS_JDK_ARCH armhf)
include(${CMAKE_CURRENT_LIST_DIR}/DebianCross.cmake)
