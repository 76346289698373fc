// Where the program's icon lives among the Qt resources of any executable
// that links the tintarama_icon library.
#pragma once

extern const char kMainIconResourcePath[];
