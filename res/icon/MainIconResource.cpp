/*
 * Defines the icon's resource path once for all its users.
 */
#include "MainIconResource.h"

const char kMainIconResourcePath[] = ":/icons/MAINICON.ico";
