// Making the data folder's writes durable beyond the file system's own guarantees. On the
// desktop a file replaced with WriteFileAtomic is on the disk when the call returns, and this
// does nothing; in the browser the data folder is a copy in memory of the page's IndexedDB
// storage, and this writes the copy out (detail/storage_web.cpp), so a tab closed right after a
// save keeps it.
#pragma once

namespace zg::engine {

// Called after every file the game replaces or keeps aside; cheap when nothing is to be done.
void FlushStorage();

}  // namespace zg::engine
