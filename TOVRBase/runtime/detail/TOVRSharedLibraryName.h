// The file name of a shared library of the family: "lib" + name + ".dylib", on every platform
// (the loader takes any file name). The file finders and the plug-in libraries build it from
// these two parts, so that both always look for the same file.
#ifndef TOVRSHAREDLIBRARYNAME_H
#define TOVRSHAREDLIBRARYNAME_H

inline constexpr char kTOVRSharedLibraryPrefix[] = "lib";
inline constexpr char kTOVRSharedLibraryExtension[] = ".dylib";

#endif
