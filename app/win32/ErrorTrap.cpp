/*
 * Passes a trapped error to the application object, if there is one.
 */
#include "ErrorTrap.h"

#include "Application.h"

void HandleWindowError(TObject* sender) {
  if (Application) Application->HandleException(sender);
}
