#pragma once
#include <QString>
#include <QStringList>

namespace domv {

class Database;

// Rules of the CRM settings without widgets: the traffic-light days, the uses of
// a category, the mail fetch interval and the quick texts.
class CrmEinstellungenRegeln {
public:
    // Empty when the days rise ("Überfällig" < "Fällig" < "Bald fällig"); else the refusal.
    static QString ampelPruefen(int tageRot, int tageGelb, int tageGruen);
    // "Die Kategorie ist noch vergeben in: " with a line per table that uses
    // it; empty when the category is used nowhere.
    static QString kategorieVerwendung(Database& db, int kategorieId);
    // The refusal of an automatic fetch every n minutes (below 2); empty when allowed.
    static QString minutenPruefen(bool automatisch, double minuten);

    // The reminder sound nr (1 to 10) of the data folder: "Erinnerung NN.wav".
    static QString erinnerungsTonDatei(const QString& datenPfad, int nr);
    // The refusal of a chat port (0 or less); empty when allowed.
    static QString portPruefen(int port);

    // ---- Quick texts ------------------------------------------------------------
    static constexpr int kMaxTexte = 10;
    // The stored entry: the title padded to 10 characters, the text with its line breaks as "<br>".
    static QString quickTextEintrag(const QString& titel, const QString& text);
    // Title and text of a stored entry.
    static QString quickTextTitel(const QString& eintrag);
    static QString quickTextText(const QString& eintrag);
    // The refusal of "Speichern"; empty when title and text may be stored.
    static QString quickTextPruefen(const QString& titel, const QString& text);
    // The lines of MITARBEITER.QUICKTEXT: the group digit (1 e-mail, 2 calls, 3
    // cases and tasks) and the entry, groups in that order; entries that are
    // still a single blank (added, never saved) are left out.
    static QStringList quickTextZeilen(const QStringList& email, const QStringList& anrufe, const QStringList& vorgaenge);

    static const QString kMsgMaxTexte;
};

}
