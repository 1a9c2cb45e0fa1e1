#pragma once
#include "receivables/OnlineBanking.h"

#include <QList>
#include <QString>
#include <optional>

namespace domv {

class Database;

// The learned texts of online banking (ONLBLERN): a piece of a purpose, perhaps
// with the payer's name after "||", that places later lines on a house and an
// account. Keeps the online-banking window's in-memory copy in step.
class Lerndatei {
public:
    // kopie: the window's learned texts, brought in step with every stored entry.
    explicit Lerndatei(Database& db, QList<LernEintrag>* kopie = nullptr);

    struct Eintrag {
        int nr = 0;
        int onr = 0, knr = 0;
        QString lernText, buchungsText;
    };

    static constexpr int kLaenge = 100;
    static constexpr int kMindestens = 5;
    static const QString kMsgMarkieren;     // learning page: fewer than 5 characters
    static const QString kMsgMindestens;    // editor: fewer than 5 characters

    // The text to store: the marked text alone, or the text, "||" and the payer's
    // name, the text shortened so that the whole name fits into 100 characters.
    static QString lernText(const QString& markiert, const QString& name, bool mitName);
    // Text part and name part of a stored text (no name part without "||").
    static void teilen(const QString& lernText, QString& text, std::optional<QString>& name);

    std::optional<Eintrag> suchen(const QString& lernText);

    // Learning a marked text for a house and account.
    enum class Lernen {
        ZuKurz,      // kMsgMarkieren; nothing written
        Unveraendert, // the same text already points there; nothing written
        Frage,       // learned for another account: ask (frage), then LernEintragSpeichern(nr, ...)
        Gespeichert, // a new entry
    };
    struct LernErgebnis {
        Lernen art = Lernen::ZuKurz;
        QString lernText;
        QString frage;
        int nr = -1; // the entry asked about
    };
    // Stores a new entry at once; asks before changing an entry of another account.
    LernErgebnis lernen(const QString& markiert, const QString& name, bool mitName, int onr, int knr,
                        const QString& buchungsText);
    // Writes one entry (nr -1: a new one) and brings the copy in step.
    int LernEintragSpeichern(int nr, int onr, int knr, const QString& lernText, const QString& buchungsText);

    // ---- List and editor ----
    // The message that refuses the edited text of entry nr, empty when it may be stored.
    QString bearbeitenPruefen(int nr, const QString& text);
    // Stores the edited text (with the entry's name part, if it had one) and booking text.
    void bearbeiten(int nr, const QString& text, const std::optional<QString>& name, const QString& buchungsText);
    void loeschen(const QList<int>& nummern);

private:
    Database& m_db;
    QList<LernEintrag>* m_kopie;
};

}
