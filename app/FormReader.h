// Reads a form's description (a Qt Designer .ui) into the form itself.
#pragma once

#include <QString>
#include <vector>

#include "Form.h"

class QIODevice;

// Builds the form's controls and settings from the description; returns the
// first problem found, or an empty text.
QString ReadFormDescription(TForm& form, const std::vector<TForm::TPublishedField>& fields, QIODevice& description);
