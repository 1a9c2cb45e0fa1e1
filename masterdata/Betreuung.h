#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>

namespace domv {

class Database;

// Care data of residents in assisted living (BETREUT, one row per house and
// person account). The row follows its account: a change of tenant or owner
// moves it with the outgoing party's renumbered account, so the next resident
// never sees it.
namespace Betreuung {

// The account the care record is kept under: the owner account of the unit in a
// house that is an owners' association only (kind 1), otherwise the tenant account.
int konto(int enr, int objektArt);

// The eight contact roles (two responsible persons, three doctors, three relatives): column, category the contact list opens on, whether
// the address lines are shown (doctors and relatives) or the name only.
struct Rolle {
    const char* spalte;
    const char* kategorie;
    bool mitAdresse;
    const char* waehlen;   // object name of the choose button
    const char* entfernen; // object name of the remove button
};
extern const Rolle kRollen[8];

// What a role shows of its contact: "Name Vorname" (a single blank when there is
// no such contact), "Strasse,  PLZ Ort", the business telephone and the fax.
struct KontaktTexte {
    QString name = QStringLiteral(" ");
    QString adresse, tel, fax;
};
KontaktTexte kontakt(Database& db, const QVariant& knr);

extern const QStringList kFamilienstand;
extern const QStringList kKonfession;
extern const QStringList kPflegestufen;

}
}
