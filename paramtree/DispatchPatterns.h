#pragma once

#include "dialogs/EditorFactory.h"
#include "paramtree/DispatchContext.h"
#include "paramtree/DispatchTypes.h"

namespace dispatch {

// The interpreters of the seven patterns. Database errors pass to the caller
// (the frame shows them); every dialog an entry creates is freed on every path.
void runChoice(EntryRun& run, const ChoiceSpec& spec);
void runInput(EntryRun& run, const InputSpec& spec);
void runEditor(EntryRun& run, const EditorSpec& spec);
void runYesNo(EntryRun& run, const YesNoSpec& spec);
void runPicker(EntryRun& run, const PickerSpec& spec);
void runMessage(EntryRun& run, const MessageSpec& spec);
void runDirect(EntryRun& run, const DirectSpec& spec);
void runEntry(EntryRun& run, const EntrySpec& spec);

// Store helpers for hooks: all go through the run's query.
void deleteRows(EntryRun& run, const ParamKey& resolvedKey, DeleteScope scope);
// ParamWriteParams with the assignments joined by commas (the row is created
// when missing, also with no assignment).
void writeAssignments(EntryRun& run, const ParamKey& resolvedKey, const QStringList& assignments);
// The name has rows besides the one of the variant (names and variants compared
// as the store does, in upper case).
bool otherRowsOfName(EntryRun& run, const QString& name, const QString& variant);
// Upsert of PARAMINT1; a refused write raises DbError.
void writeInt1(EntryRun& run, const ParamKey& resolvedKey, int value);

// A switch whose "on" (item 1) asks next for the qualification that goes with it
// (the node's editor). The switch is stored by then: a refused qualification is
// shown and the change still journaled.
ChoiceSpec withQualification(ChoiceSpec spec);

// The named child of an entry's dialog; a missing one is a fault of the entry (runtime_error).
QObject& requiredChild(QDialog& dialog, const QString& objectName);

// The journal rows of a spec (item: the chosen item of a choice entry, else -1).
QStringList journalRows(EntryRun& run, const JournalSpec& spec, int item = -1);

// Notice for an editor class that is not built yet (shared with the dialogs).
using ::notBuiltMessage;

} // namespace dispatch
