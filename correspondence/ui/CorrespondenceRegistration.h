#pragma once

#include <QVariantMap>

class QWidget;

namespace domv {

// Called once at start after the data modules exist: the merge loops of the
// letters show their progress in the window "Bitte warten..." (with
// "&Abbruch") from six recipients on.
//
// The evidence dialog of output runs is "TNachweisExpDlg" in the window registry for
// the subsystems built before this one (the reserves' PDF statements). In: "Betreff",
// "Bemerkung", "Anzahl" (recipients), "Dateiformat" (show the format choice, default
// true), "Internet" (show the portal box), "NurLesen" (subject and remark fixed). Out
// after "&Weiter": "Datum", "Wotag", "Bearbeiter", "Betreff", "Bemerkung",
// "OrdnerNr", "Internet", "Endung", "Dateiname", "Format". The dialog is made once
// and keeps the last values for the next run.
//
// The built-in word processor is "TtxTvDlg": a letter for the letter context of the
// field map (Briefkontext::ausFeldern), or, with the field "Datei", that file edited.
void registerCorrespondence(QWidget* mainWindow);

// The registry's opener of "TNachweisExpDlg" (the dialog parented to `haupt`).
bool nachweisExpOeffnen(QWidget* haupt, QVariantMap& fields);

}
