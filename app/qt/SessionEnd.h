// Ending with the desktop session: the termination signals that a session
// sends its programs (SIGTERM, SIGHUP, SIGINT from a terminal) and the session
// manager's own end end the program at once with exit code 0. Signals are
// taken only by the event loop, so a run is never cut inside a picture
// (EndSession, ProgramScope.h).
#pragma once

class QObject;

// Holds the termination signals for the event loop; called before any thread
// is started (before the QApplication), so that every thread leaves them to it.
void ClaimSessionSignals();
// Starts listening; the listener lives as long as parent.
void InstallSessionEndHandling(QObject* parent);
