// A library no system has, for the choice between the system's copy of a
// library and a portable folder's.
extern "C" int tintarama_library_probe() { return 7; }
