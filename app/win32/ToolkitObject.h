// TObject, the root of the program's objects on Windows (Object.h), by name.
#pragma once

class TObject;
