// TObject, the root of the program's objects on Qt, by name.
#pragma once

class QObject;
using TObject = QObject;
