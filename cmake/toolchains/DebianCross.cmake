# Cross build for a Debian architecture with Debian's cross compiler and the architecture's own
# packages installed side by side (multiarch, no sysroot); scripts/cross installs both. Included by
# the per-architecture files beside it, which set GLAMZY_CROSS_TRIPLET, GLAMZY_CROSS_PROCESSOR,
# GLAMZY_CROSS_QEMU and GLAMZY_CROSS_JDK_ARCH first.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR ${GLAMZY_CROSS_PROCESSOR})
set(CMAKE_C_COMPILER ${GLAMZY_CROSS_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${GLAMZY_CROSS_TRIPLET}-g++)
set(CMAKE_LIBRARY_ARCHITECTURE ${GLAMZY_CROSS_TRIPLET})
# Programs built for the target (the asset generator, the tests) run under user-mode emulation; the
# target's loader and libraries are where multiarch put them, so qemu needs no prefix.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-${GLAMZY_CROSS_QEMU})
# Only the target's pkg-config files (the shared ones in /usr/share/pkgconfig are
# architecture-independent).
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${GLAMZY_CROSS_TRIPLET}/pkgconfig:/usr/share/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")
# The target's JDK gives the JNI headers and libjvm; javac and jar stay the build machine's (their
# byte code is the same everywhere).
set(GLAMZY_CROSS_JDK /usr/lib/jvm/java-17-openjdk-${GLAMZY_CROSS_JDK_ARCH})
find_program(GLAMZY_NATIVE_JAVAC javac REQUIRED NO_CMAKE_FIND_ROOT_PATH)
file(REAL_PATH ${GLAMZY_NATIVE_JAVAC} GLAMZY_NATIVE_JAVAC)
get_filename_component(GLAMZY_NATIVE_JDK ${GLAMZY_NATIVE_JAVAC} DIRECTORY)
get_filename_component(GLAMZY_NATIVE_JDK ${GLAMZY_NATIVE_JDK} DIRECTORY)
set(ENV{JAVA_HOME} ${GLAMZY_CROSS_JDK})
set(Java_JAVA_EXECUTABLE ${GLAMZY_NATIVE_JDK}/bin/java CACHE FILEPATH "")
set(Java_JAVAC_EXECUTABLE ${GLAMZY_NATIVE_JDK}/bin/javac CACHE FILEPATH "")
set(Java_JAR_EXECUTABLE ${GLAMZY_NATIVE_JDK}/bin/jar CACHE FILEPATH "")
set(JAVA_JVM_LIBRARY ${GLAMZY_CROSS_JDK}/lib/server/libjvm.so CACHE FILEPATH "")
set(JAVA_INCLUDE_PATH ${GLAMZY_CROSS_JDK}/include CACHE PATH "")
set(JAVA_INCLUDE_PATH2 ${GLAMZY_CROSS_JDK}/include/linux CACHE PATH "")
