/*
 * Writes to a temporary file that QSaveFile renames over the target only in commit(), so a failed
 * step leaves the old content.
 */
#include "lib/formats/AtomicFile.h"

#include "lib/formats/FileProblems.h"

#include <QSaveFile>

bool writeFileAtomically(const QString& fileName, const QByteArray& bytes, QString* errorText)
{
    QSaveFile file(fileName);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    if (errorText)
        *errorText = fileWriteProblem(fileName);
    return false;
}
