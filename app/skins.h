#pragma once

// The application's use of the image-skinned control library: the nine
// process-wide skin objects (the verdict picture box, six buttons, the
// layered splash and its loading bar) and the places where the windows are
// skinned.

// The program's start-up before its first window: the run time, the skin
// objects, the exit routine that releases them, the skin library.
void StartApplication();
// Creates the nine skin objects; before the exit routine is registered.
void CreateSkinObjects();
// Starts the skin library (GDI+ and its window class).
void StartSkinLibrary();
// Gives the main window's six push buttons their faces and binds the verdict
// picture box; the main window must exist.
void SkinMainWindow();
// The main window and the splash moved to a display of another scale: their
// pictures given again, drawn for it.
void RescaleMainWindowSkins();
void RescaleSplashSkins();
// The exit routine's share: releases the skin objects, not their windows.
void ReleaseSkinObjects();
