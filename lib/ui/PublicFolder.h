#pragma once

#include <QString>

// The suite's shared-documents folder: $QUORAN_PUBLIC_DIR when set, otherwise the
// user's data folder (XDG data home, ~/.local/share). No trailing separator.
QString publicFolderPath();
