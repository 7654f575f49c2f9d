// The file name of a shared library of the family: "lib" + name + the platform's suffix of shared
// libraries, ".dylib" on macOS and ".so" elsewhere, as CMake's add_library(SHARED) names the file
// that a plug-in's author builds. The file finders, the plug-in libraries and the installation
// library build it from these two parts, so that all of them always look for the same file.
#ifndef TOVRSHAREDLIBRARYNAME_H
#define TOVRSHAREDLIBRARYNAME_H

inline constexpr char kTOVRSharedLibraryPrefix[] = "lib";
#if __APPLE__
inline constexpr char kTOVRSharedLibraryExtension[] = ".dylib";
#else
inline constexpr char kTOVRSharedLibraryExtension[] = ".so";
#endif

#endif
