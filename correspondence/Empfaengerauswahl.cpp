#include "correspondence/Empfaengerauswahl.h"
#include "correspondence/Empfaengerlisten.h"
#include "correspondence/Sendelauf.h"
#include "core/db/Database.h"
#include "core/db/Dataset.h"

namespace domv::Empfaengerauswahl {

namespace {

constexpr int kAuswahlEMail = 18;
constexpr int kAuswahlFax = 44;

QString spalte(const Query& q, const char* name)
{
    return q.value(QString::fromLatin1(name)).toString().trimmed();
}

bool imMahnlauf(const Dataset* t, int onr, int knr)
{
    if (!t || !t->isOpen())
        return false;
    for (int r = 0; r < t->recordCount(); ++r)
        if (t->value(r, QStringLiteral("ONR")).toInt() == onr && t->value(r, QStringLiteral("KNR")).toInt() == knr)
            return true;
    return false;
}

bool nachStatus(Status s, int knr, int druckwas)
{
    switch (s) {
    case Status::Aktuelle: return knr % 100 == 0;
    case Status::Fruehere: return knr % 100 != 0;
    case Status::Alle: return true;
    case Status::Erhoehung: return druckwas == 1;
    }
    return true;
}

QString hausTeilVon(const Filter& f, int onr)
{
    return f.hausTeil.isEmpty() ? QString::number(onr).rightJustified(3, u'0') : f.hausTeil;
}

// The constant pieces of both selects; the house line and the order are chosen
// from fixed texts, the house itself is bound.
QString auswahlSql(const Filter& f, const QString& kopf)
{
    QString sql = kopf;
    if (f.hausNr != -1)
        sql += QStringLiteral(" and konten.ONR=:IONR");
    sql += f.nachName ? QStringLiteral(" order by konten.KBez") : QStringLiteral(" order by konten.ONR, konten.KNr");
    return sql;
}

}

QString zusatz(int ausgabeArt, const QString& email, const QString& fax)
{
    if (ausgabeArt == kAuswahlEMail)
        return QStringLiteral(" <") + email.trimmed() + u'>';
    if (ausgabeArt == kAuswahlFax)
        return QStringLiteral(" <Fax: ") + fax.trimmed() + u'>';
    return {};
}

QString kontoeintrag(const QString& hausTeil, const QString& knrStr, const QString& name, const QString& zusatz)
{
    QString e = u'H' + hausTeil + u' ' + knrStr.trimmed();
    if (!name.trimmed().isEmpty())
        e += u' ' + name.trimmed();
    return e + zusatz;
}

QString adressateintrag(const QString& hausTeil, const QString& knrStr, const QString& name, const QString& vorname,
                        const QString& einheit, const QString& zusatz, int nummer)
{
    return u'H' + hausTeil + u' ' + knrStr.trimmed() + u' ' + name.trimmed() + QStringLiteral(", ") + vorname.trimmed() + u' '
        + einheit.trimmed() + zusatz + QStringLiteral("\t\t") + QString::number(nummer);
}

bool mitZustimmung(int ausgabeArt, OhneFilter ohne, bool emailJa, bool faxJa)
{
    if (ausgabeArt == kAuswahlEMail)
        return emailJa;
    if (ausgabeArt == kAuswahlFax)
        return faxJa;
    switch (ohne) {
    case OhneFilter::Aus: return true;
    case OhneFilter::EMail: return !emailJa;
    case OhneFilter::Fax: return !faxJa;
    case OhneFilter::EMailUndFax: return !emailJa && !faxJa;
    }
    return true;
}

bool mitAdresse(int ausgabeArt, OhneFilter ohne, const QString& email, const QString& fax)
{
    return mitZustimmung(ausgabeArt, ohne, !email.trimmed().isEmpty(), !fax.trimmed().isEmpty());
}

void laden(Database& db, const Filter& f, Empfaengerlisten& listen)
{
    listen.leeren();
    const bool mieter = f.empfaengerArt == 1;
    const QString sql = mieter
        ? auswahlSql(f, QStringLiteral(
              "select konten.ONR, konten.KNR, KNRSTR, KBEZ, BFAX AS FAX, BEMAIL AS EMAIL, FAX_JA, EMAIL_JA, bewohner.DRUCKWAS, "
              "BSONST, konten.kmahnstufe, opbetrag, ADR_NR1, ADR_NR2, ADR_NR3, ADR_NR4, ebez from konten, bewohner, wohnung, objekte "
              "where konten.KNr>99999 and konten.KNr<200000 and konten.onr=bewohner.onr and konten.knr=bewohner.knr "
              "and konten.onr=objekte.onr and wohnung.onr=bewohner.onr and wohnung.enr=bewohner.enr and BSONST<>1"))
        : auswahlSql(f, QStringLiteral(
              "select konten.ONR, konten.KNR, KNRSTR, KBEZ, EFAX as FAX, EEMAIL as EMAIL, FAX_JA, EMAIL_JA, eigentuemer.DRUCKWAS, "
              "BSONST, konten.kmahnstufe, eigentuemer.EIGNR, EIGNR2, EIGNR3, EIGNR4, EIGNR5, opbetrag, EBez "
              "from konten, eigentuemer, eigadr, objekte, wohnung where konten.KNr>200000 "
              "and konten.onr=eigentuemer.onr and konten.knr=eigentuemer.knr and konten.onr=objekte.onr "
              "and eigadr.eignr=eigentuemer.eignr and wohnung.onr=eigentuemer.onr and wohnung.enr=eigentuemer.enr and BSONST<>0"));
    Query q(db, sql);
    if (f.hausNr != -1)
        q.bind(QStringLiteral("IONR"), f.hausNr);
    q.exec();
    Query kontakt(db, QStringLiteral("select Name, Vorname, EMail, Fax from lieferan where KNR=:KNR"));
    Query person(db, QStringLiteral("select EName, EVName, EEMail, EFAx, EMail_Ja, Fax_Ja from eigadr where EIGNR=:EIGNR"));
    while (q.next()) {
        const int onr = q.value(QStringLiteral("ONR")).toInt();
        const int knr = q.value(QStringLiteral("KNR")).toInt();
        if (f.mahnlauf) {
            if (!imMahnlauf(f.mahnTabelle, onr, knr))
                continue;
        } else if (!nachStatus(f.status, knr, q.value(QStringLiteral("DRUCKWAS")).toInt())) {
            continue;
        }
        const QString haus = hausTeilVon(f, onr);
        const QString knrStr = spalte(q, "KNRSTR");
        const QString einheit = spalte(q, "EBEZ");
        if (!mitZustimmung(f.ausgabeArt, f.ohne, spalte(q, "EMAIL_JA") == u'J', spalte(q, "FAX_JA") == u'J')) {
            // An owner left out takes his further owners with him; a tenant's
            // contact persons are judged on their own.
            if (!mieter)
                continue;
        } else {
            const bool gewaehlt = mieter ? (!f.einzelEmpfaenger || knr == f.bewKnr) : (f.vorauswahl && knr == f.eigKnr);
            listen.hinzufuegen(kontoeintrag(haus, knrStr, spalte(q, "KBEZ"), zusatz(f.ausgabeArt, spalte(q, "EMAIL"), spalte(q, "FAX"))),
                               gewaehlt);
        }
        if (mieter) {
            if (f.mahnlauf)
                continue;
            for (const char* feld : {"ADR_NR1", "ADR_NR2", "ADR_NR3", "ADR_NR4"}) {
                const QVariant nr = q.value(QString::fromLatin1(feld));
                if (nr.isNull() || nr.toInt() <= 0)
                    continue;
                kontakt.bind(QStringLiteral("KNR"), nr.toInt());
                kontakt.exec();
                const bool da = kontakt.next();
                const QString email = da ? spalte(kontakt, "EMAIL") : QString();
                const QString fax = da ? spalte(kontakt, "FAX") : QString();
                if (da && mitAdresse(f.ausgabeArt, f.ohne, email, fax))
                    listen.hinzufuegen(adressateintrag(haus, knrStr, spalte(kontakt, "NAME"), spalte(kontakt, "VORNAME"), einheit,
                                                       zusatz(f.ausgabeArt, email, fax), nr.toInt()),
                                       f.vorauswahl && knr == f.bewKnr);
                kontakt.close();
            }
        } else {
            for (const char* feld : {"EIGNR2", "EIGNR3", "EIGNR4", "EIGNR5"}) {
                const QVariant nr = q.value(QString::fromLatin1(feld));
                if (nr.isNull() || nr.toInt() <= 0)
                    continue;
                person.bind(QStringLiteral("EIGNR"), nr.toInt());
                person.exec();
                if (person.next() && mitZustimmung(f.ausgabeArt, f.ohne, spalte(person, "EMAIL_JA") == u'J', spalte(person, "FAX_JA") == u'J'))
                    listen.hinzufuegen(adressateintrag(haus, knrStr, spalte(person, "ENAME"), spalte(person, "EVNAME"), einheit,
                                                       zusatz(f.ausgabeArt, spalte(person, "EEMAIL"), spalte(person, "EFAX")),
                                                       nr.toInt()),
                                       f.vorauswahl && knr == f.eigKnr);
                person.close();
            }
        }
    }
}

void vorgegeben(Database& db, const QStringList& eintraege, int ausgabeArt, Empfaengerlisten& listen)
{
    listen.leeren();
    if (ausgabeArt != kAuswahlEMail && ausgabeArt != kAuswahlFax) {
        listen.ausgewaehlt = eintraege;
        return;
    }
    Query bewohner(db, QStringLiteral("select BEMAIL as EMAIL, BFAX as FAX, EMAIL_JA, FAX_JA from BEWOHNER where ONR=:ONR and KNR=:KNR"));
    Query eigentuemer(db, QStringLiteral("select a.EEMAIL as EMAIL, a.EFAX as FAX, a.EMAIL_JA, a.FAX_JA from EIGENTUEMER e "
                                         "join EIGADR a on a.EIGNR = e.EIGNR where e.ONR=:ONR and e.KNR=:KNR"));
    for (const QString& eintrag : eintraege) {
        const int knr = Sendelauf::kontoAusEintrag(eintrag);
        Query& q = knr > 199999 ? eigentuemer : bewohner;
        q.bind(QStringLiteral("ONR"), Sendelauf::hausAusEintrag(eintrag));
        q.bind(QStringLiteral("KNR"), knr);
        q.exec();
        QString zusatzText;
        if (q.next() && mitZustimmung(ausgabeArt, OhneFilter::Aus, spalte(q, "EMAIL_JA") == u'J', spalte(q, "FAX_JA") == u'J')) {
            const QString adresse = ausgabeArt == kAuswahlEMail ? spalte(q, "EMAIL") : spalte(q, "FAX");
            if (!adresse.isEmpty())
                zusatzText = zusatz(ausgabeArt, spalte(q, "EMAIL"), spalte(q, "FAX"));
        }
        q.close();
        listen.hinzufuegen(eintrag + zusatzText, !zusatzText.isEmpty());
    }
}

QStringList okMeldungen(int gewaehlt, int verfuegbar, int ausgabeArt)
{
    if (gewaehlt > 0)
        return {};
    QStringList m{QStringLiteral("Funktion nicht möglich. Es sind keine Empfänger in der rechten Auswahlliste vorhanden.")};
    if (verfuegbar == 0 && ausgabeArt == kAuswahlEMail)
        m << QStringLiteral("Prüfen Sie bitte die Stammdaten der Empfänger, ob eine gültige E-Mail Adresse eingegeben ist.");
    else if (verfuegbar == 0 && ausgabeArt == kAuswahlFax)
        m << QStringLiteral("Prüfen Sie bitte die Stammdaten der Empfänger, ob eine Fax-Nr. eingegeben ist.");
    return m;
}

QString hausHinweis(int hausArt, int empfaengerArt)
{
    if (hausArt == 0 && empfaengerArt == 2)
        return QStringLiteral("Miethaus, bitte Empfänger: Bewohner einstellen");
    if (hausArt == 1 && empfaengerArt == 1)
        return QStringLiteral("WEG-Haus, bitte Empfänger: Eigentümer einstellen");
    return {};
}

}
