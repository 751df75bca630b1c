// Platform stand-ins live in this library; see the headers beside this file.
namespace orq_platform_anchor { int Anchor = 0; }
