// What a screen reader has missed of the program's start.
#pragma once

// Once Qt's accessibility comes up, tells assistive technology again which
// window is active and which control has the focus (see the source).
void RetellToScreenReaderWhenItComes();
