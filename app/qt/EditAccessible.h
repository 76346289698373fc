// What assistive technology reads of the count field.
#pragma once

// Installs, once, the accessible interface of every QtEditWidget.
void InstallEditAccessible();
