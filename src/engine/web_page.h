#pragma once

// The page around the browser build (web/index.html), as the engine sees it. The page mounts the
// player's data folder on the browser's IndexedDB and takes the one-tab lock before the program
// starts; these calls read what it found and ask it to write the folder back. Outside the
// browser they answer as a page that has nothing to say would, and do nothing.
namespace webpage {

// True in the browser build.
bool inBrowser();

// What the page's tab lock (the Web Locks API) says: this tab holds it, another tab does, or
// the browser has no such lock (an insecure page), in which case the tab goes on alone.
enum class TabLock { Held, HeldElsewhere, Unavailable };
TabLock tabLock();

// The browser refused the persistent storage (private mode, storage turned off, quota):
// the data folder then lasts for this visit only.
bool storageRefused();

// The program has quit: a page cannot close itself, so it covers the last frame and offers to
// start again.
void runEnded();

// Writes the data folder back to IndexedDB. Called after every committed write; writes that
// come while one is on its way are gathered into the next.
void persistDataDir();

}  // namespace webpage
