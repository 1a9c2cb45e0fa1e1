#pragma once
#include <QString>
#include <QUrl>
#include <functional>

namespace domv {

class IniFile;

// TVars.SEPAHint: the one-time hint where SEPA payments are prepared, with the
// offer to read the article on SEPA in the browser. Keys: "SEPA_VORDRUCK"
// (tenant and owner editors), "SEPA_VOREINSTELLUNGEN" (settings dialog),
// "SEPA_LASTSCHR_FENSTER" (direct-debit window); each can be switched off
// ([HinweisAnzeigen] <key> of "DOMV.INI").
namespace SEPAHinweis {

inline const QString kTitel = QStringLiteral("SEPA");
inline const QString kAbschnitt = QStringLiteral("HinweisAnzeigen");
QString text();
// The article's address: [SEPA] Hinweisadresse of "DOMV.INI", else the default.
QUrl adresse(const IniFile& domvIni);
inline const QString kStandardAdresse = QStringLiteral("https://www.domvira.de/blog/sepa");

// The hint box (HinweisMitCheckbox): true for Yes; the state of its check box
// "Diesen Hinweis nicht mehr anzeigen." in nichtMehrAnzeigen.
using Box = std::function<bool(const QString& text, const QString& titel, bool& nichtMehrAnzeigen)>;
using Oeffnen = std::function<void(const QUrl&)>;
// Nothing without the SEPA switch or when the key is switched off; Yes opens the
// article; the check box switches the key off.
void SEPAHint(const QString& schluessel, const Box& box, const Oeffnen& oeffnen);

}
}
