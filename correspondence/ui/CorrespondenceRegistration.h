#pragma once

#include <QString>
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
// The preview's "E-Mail" and "Fax" (hook berichtSenden) run the recipients dialog,
// the e-mail or fax dialog and the send loop for the PDF.
//
// Settlements are sent through "SendAbrechnungen" in the window registry. In: "Art"
// (18 e-mail, 44 fax), "Empfaenger" (one entry per file: "B.001.00 Name <address>"
// or "H001 B.001.00 Name <address>", for faxes "… <Fax: number>"), "Anhaenge" (the
// file of each entry, same order), "ONR" (the house: names for the placeholders and
// the records), "Titel" (caption of the compose dialog), "Nachweis" (show its
// evidence panel, default false). Out: "AnzGesendet". True when every message went
// out; false on cancel or at the first failure (the messages are shown).
//
// The built-in word processor is "TtxTvDlg": a letter for the letter context of the
// field map (Briefkontext::ausFeldern), or, with the field "Datei", that file edited.
// The external one is "TTVWasDlg": the same context with the program "Programm"
// and optionally the document "Dokument" (its dialog is then skipped).
// "TextverarbeitungStarten" is the letter for one recipient (in: ONR, ENR, BewKNR,
// EigKNR, EigNr, KontaktNr, EmpfaengerArt), in the word processor of the user's
// setting. The command "Textverarbeitung1Click" writes a letter for the current
// unit; its modus is -1 or the index of a recently used document.
void registerCorrespondence(QWidget* mainWindow);

// The registry's opener of "TNachweisExpDlg" (the dialog parented to `haupt`).
bool nachweisExpOeffnen(QWidget* haupt, QVariantMap& fields);
// The preview's sending: the recipients of the kind for the house, then the send loop.
bool sendToRecipientsOeffnen(QWidget* parent, const QString& dokument, int kanal, int empfaengerArt, int onr);
// The registry's opener of "SendAbrechnungen".
bool sendAbrechnungenOeffnen(QWidget* parent, QVariantMap& fields);

}
