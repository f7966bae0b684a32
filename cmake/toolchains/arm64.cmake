# 64-bit ARM (Android's arm64-v8a): scripts/cross arm64.
set(GLAMZY_CROSS_TRIPLET aarch64-linux-gnu)
set(GLAMZY_CROSS_PROCESSOR aarch64)
set(GLAMZY_CROSS_QEMU aarch64)
set(GLAMZY_CROSS_JDK_ARCH arm64)
include(${CMAKE_CURRENT_LIST_DIR}/DebianCross.cmake)
