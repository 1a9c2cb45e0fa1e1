/*
 * Supplies the fixed choice lists and role table of the care data, works out the account a care
 * record belongs to and turns a contact number into display texts. Only the contact lookup touches
 * the database, and it only reads. The two functions are independent of each other and keep no
 * state.
 */
#include "masterdata/Betreuung.h"
#include "core/db/Database.h"


namespace domv::Betreuung {

// The header declares the same size of 8, so a role added here needs both changed.
const Rolle kRollen[8] = {
    {"TODID", "Ansprechpartner", false, "TodBtn", "rm_Tod_Btn"},
    {"GESCHAEFTID", "Ansprechpartner", false, "GeschaeftBtn", "rm_Geschaeft_Btn"},
    {"HAUSAID", "Arzt", true, "Arzt1_Btn", "rm_Arzt1_Btn"},
    {"FACHA1ID", "Arzt", true, "Arzt2_Btn", "rm_Arzt2_Btn"},
    {"FACHA2ID", "Arzt", true, "Arzt3_Btn", "rm_Arzt3_Btn"},
    {"ANG1ID", "Angehörige", true, "Ang1_Btn", "rm_Ang1_Btn"},
    {"ANG2ID", "Angehörige", true, "Ang2_Btn", "rm_Ang2_Btn"},
    {"ANG3ID", "Angehörige", true, "Ang3_Btn", "rm_Ang3_Btn"},
};

const QStringList kFamilienstand = {QStringLiteral("ledig"), QStringLiteral("verheiratet"), QStringLiteral("geschieden"),
                                    QStringLiteral("getrennt lebend"), QStringLiteral("verwitwet")};
const QStringList kKonfession = {QStringLiteral("römisch katholisch"), QStringLiteral("evangelisch"), QStringLiteral("islamisch"),
                                 QStringLiteral("moslemisch"), QStringLiteral("jüdisch"), QStringLiteral("buddhistisch"),
                                 QStringLiteral("griechisch orthodox"), QStringLiteral("ohne Glaubensbekenntnis")};
const QStringList kPflegestufen = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
                                   QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7")};

// Unit 7 gives 200700 for kind 1 and 100700 for every other kind; the last two digits stay 00,
// which marks the current account, not a former one.
int konto(int enr, int objektArt)
{
    return (objektArt == 1 ? 200000 : 100000) + enr * 100;
}

KontaktTexte kontakt(Database& db, const QVariant& knr)
{
    KontaktTexte t;
    // An unset role keeps the defaults, a blank name and empty texts, without a query.
    if (knr.isNull() || knr.toInt() <= 0)
        return t;
    Query& q = db.prepared(QStringLiteral("select NAME, VORNAME, STRASSE, PLZ, ORT, TEL2, FAX from LIEFERAN where KNR = :KNR"));
    q.bind(QStringLiteral("KNR"), knr.toInt());
    q.exec();
    if (q.next()) {
        // Reads the query's current row, so it must run before the close below; a null column
        // becomes an empty text.
        auto s = [&q](const char* f) { return q.value(QString::fromLatin1(f)).toString().trimmed(); };
        t.name = s("NAME") + u' ' + s("VORNAME");
        t.adresse = s("STRASSE") + QStringLiteral(",  ") + s("PLZ") + u' ' + s("ORT");
        t.tel = s("TEL2");
        t.fax = s("FAX");
    }
    q.close();
    return t;
}

}
