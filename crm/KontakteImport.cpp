#include "crm/KontakteImport.h"

#include "core/TVars.h"
#include "core/db/Database.h"
#include "core/db/DbError.h"
#include "core/db/UnitOfWork.h"

#include <QCryptographicHash>
#include <QLoggingCategory>
#include <QStringDecoder>

Q_LOGGING_CATEGORY(lcKontakte, "domv.crm.kontakte")

namespace domv {

const QString KontakteImport::kMsgFertig = QStringLiteral("Kontakte wurden in die Kontaktliste von Domvira hinzugefügt/aktualisiert.");
const QString KontakteImport::kMsgNichtsMarkiert =
    QStringLiteral("Bitte mindestens einen Kontakt markieren (Strg-Click = einzeln markieren, [Alle] = Alle markieren).");

namespace {

QString unescapen(const QString& s)
{
    QString r;
    r.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == u'\\' && i + 1 < s.size()) {
            const QChar n = s[++i];
            r += (n == u'n' || n == u'N') ? QChar(u'\n') : n;
        } else {
            r += s[i];
        }
    }
    return r;
}

// Splits at the separator where it is not escaped.
QStringList teilen(const QString& s, QChar trenner)
{
    QStringList r;
    QString teil;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == u'\\' && i + 1 < s.size()) {
            teil += s[i];
            teil += s[++i];
        } else if (s[i] == trenner) {
            r << teil;
            teil.clear();
        } else {
            teil += s[i];
        }
    }
    r << teil;
    return r;
}

QByteArray qpLesen(const QByteArray& s)
{
    QByteArray r;
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] == '=' && i + 2 < s.size() + 0 && i + 2 <= s.size() - 1) {
            bool ok = false;
            const char c = char(s.mid(i + 1, 2).toInt(&ok, 16));
            if (ok) {
                r += c;
                i += 2;
                continue;
            }
        }
        r += s[i];
    }
    return r;
}

QString erste(const KontakteImport::Karte& k, const QString& name, const QStringList& mit, const QStringList& ohne = {})
{
    for (const auto& e : k)
        if (e.name == name && !e.wert.trimmed().isEmpty()) {
            bool passt = true;
            for (const QString& t : mit)
                passt = passt && e.typen.contains(t);
            for (const QString& t : ohne)
                passt = passt && !e.typen.contains(t);
            if (passt)
                return e.wert.trimmed();
        }
    return {};
}

const KontakteImport::Eigenschaft* adresse(const KontakteImport::Karte& k, const QString& typ)
{
    for (const auto& e : k)
        if (e.name == u"ADR" && (typ.isEmpty() ? true : e.typen.contains(typ))
            && std::any_of(e.teile.cbegin(), e.teile.cend(), [](const QString& t) { return !t.trimmed().isEmpty(); }))
            return &e;
    return nullptr;
}

QString teil(const KontakteImport::Eigenschaft* e, int i)
{
    return e && i < e->teile.size() ? e->teile[i].trimmed() : QString();
}

QString ersteVon(std::initializer_list<QString> werte)
{
    for (const QString& w : werte)
        if (!w.isEmpty())
            return w;
    return {};
}

QVariant wert(const QString& s, int laenge)
{
    return s.isEmpty() ? QVariant() : QVariant(s.left(laenge));
}

}

QList<KontakteImport::Karte> KontakteImport::kartenLesen(const QByteArray& vcf)
{
    // Unfolding (RFC 6350 3.2): a line break followed by a blank or tab continues the
    // line; vCard 2.1's quoted-printable soft breaks ("=" at the end) too.
    QList<QByteArray> zeilen;
    for (QByteArray z : vcf.split('\n')) {
        if (z.endsWith('\r'))
            z.chop(1);
        if (!zeilen.isEmpty() && (z.startsWith(' ') || z.startsWith('\t'))) {
            zeilen.last() += z.mid(1);
        } else if (!zeilen.isEmpty() && zeilen.last().endsWith('=') && zeilen.last().toUpper().contains("QUOTED-PRINTABLE")) {
            zeilen.last().chop(1);
            zeilen.last() += z;
        } else {
            zeilen << z;
        }
    }
    QList<Karte> karten;
    Karte karte;
    bool inKarte = false;
    for (const QByteArray& z : zeilen) {
        const qsizetype doppelpunkt = [&z] {
            bool zitat = false;
            for (qsizetype i = 0; i < z.size(); ++i) {
                if (z[i] == '"')
                    zitat = !zitat;
                else if (z[i] == ':' && !zitat)
                    return i;
            }
            return qsizetype(-1);
        }();
        if (doppelpunkt <= 0)
            continue;
        const QList<QByteArray> kopf = z.left(doppelpunkt).split(';');
        QByteArray roh = z.mid(doppelpunkt + 1);
        Eigenschaft e;
        e.name = QString::fromLatin1(kopf.first()).toUpper();
        if (const qsizetype punkt = e.name.indexOf(u'.'); punkt >= 0)
            e.name = e.name.mid(punkt + 1);
        QByteArray zeichensatz = "UTF-8";
        bool qp = false;
        for (qsizetype i = 1; i < kopf.size(); ++i) {
            const QByteArray p = kopf[i].trimmed();
            const qsizetype gleich = p.indexOf('=');
            const QByteArray pname = (gleich < 0 ? QByteArray("TYPE") : p.left(gleich)).toUpper();
            const QByteArray pwert = gleich < 0 ? p : p.mid(gleich + 1);
            if (pname == "TYPE") {
                for (const QByteArray& t : pwert.split(','))
                    e.typen << QString::fromLatin1(t).remove(u'"').trimmed().toUpper();
            } else if (pname == "PREF") {
                e.bevorzugt = true;
            } else if (pname == "CHARSET") {
                zeichensatz = pwert;
            } else if (pname == "ENCODING" && pwert.toUpper() == "QUOTED-PRINTABLE") {
                qp = true;
            }
        }
        if (e.typen.contains(QStringLiteral("QUOTED-PRINTABLE")))
            qp = true;
        if (e.typen.contains(QStringLiteral("PREF")))
            e.bevorzugt = true;
        if (qp)
            roh = qpLesen(roh);
        QStringDecoder dekodierer(zeichensatz.constData());
        const QString text = dekodierer.isValid() ? dekodierer.decode(roh) : QString::fromUtf8(roh);
        if (e.name == u"BEGIN" && text.trimmed().compare(QLatin1String("VCARD"), Qt::CaseInsensitive) == 0) {
            karte.clear();
            inKarte = true;
            continue;
        }
        if (e.name == u"END" && inKarte) {
            karten << karte;
            inKarte = false;
            continue;
        }
        if (!inKarte)
            continue;
        for (const QString& t : teilen(text, u';'))
            e.teile << unescapen(t);
        e.wert = unescapen(text);
        karte << e;
    }
    return karten;
}

int KontakteImport::HexToInt(const QString& text)
{
    quint32 r = 0;
    for (const QChar c : text.toUpper()) {
        int ziffer = -1;
        if (c >= u'0' && c <= u'9')
            ziffer = c.unicode() - u'0';
        else if (c >= u'A' && c <= u'F')
            ziffer = c.unicode() - u'A' + 10;
        if (ziffer < 0)
            return 0;
        r = (r << 4) | quint32(ziffer);
    }
    return int(r);
}

int KontakteImport::entryId(const QString& uid)
{
    const QString u = uid.trimmed();
    if (u.size() >= 8) {
        const int n = HexToInt(u.right(8));
        if (n != 0)
            return n;
    }
    // Not hexadecimal at its end: a number from the whole UID, so that such cards
    // do not all fall onto one contact.
    const QByteArray h = QCryptographicHash::hash(u.toUtf8(), QCryptographicHash::Sha256);
    quint32 r = 0;
    for (int i = 0; i < 4; ++i)
        r = (r << 8) | quint8(h[i]);
    return r == 0 ? 1 : int(r);
}

KontakteImport::Zeile KontakteImport::zeile(const Karte& k)
{
    Zeile z;
    const auto n = std::find_if(k.cbegin(), k.cend(), [](const Eigenschaft& e) { return e.name == u"N"; });
    if (n != k.cend()) {
        z.name = n->teile.value(0).trimmed();
        z.vorname = n->teile.value(1).trimmed();
        z.anrede = n->teile.value(3).trimmed();
    } else if (const QString fn = erste(k, QStringLiteral("FN"), {}); !fn.isEmpty()) {
        z.name = fn;
    }
    const auto org = std::find_if(k.cbegin(), k.cend(), [](const Eigenschaft& e) { return e.name == u"ORG"; });
    if (org != k.cend())
        z.firma = org->teile.value(0).trimmed();
    z.zusatz = z.firma;
    const Eigenschaft* adr = adresse(k, QStringLiteral("HOME"));
    if (!adr)
        adr = adresse(k, QStringLiteral("WORK"));
    if (!adr)
        adr = adresse(k, QString());
    z.strasse = teil(adr, 2);
    z.ort = teil(adr, 3);
    z.plz = teil(adr, 5);
    z.land = teil(adr, 6);
    const QStringList keinFax{QStringLiteral("FAX"), QStringLiteral("CELL")};
    const QString tel = QStringLiteral("TEL");
    z.tel1 = ersteVon({erste(k, tel, {QStringLiteral("HOME")}, keinFax), erste(k, tel, {QStringLiteral("PREF")}, keinFax)});
    z.tel2 = erste(k, tel, {QStringLiteral("WORK")}, keinFax);
    z.mobil = erste(k, tel, {QStringLiteral("CELL")});
    z.fax = ersteVon({erste(k, tel, {QStringLiteral("FAX"), QStringLiteral("WORK")}), erste(k, tel, {QStringLiteral("FAX")})});
    if (z.tel1.isEmpty() && z.tel2.isEmpty())
        z.tel1 = erste(k, tel, {}, keinFax);
    QString email;
    for (const auto& e : k)
        if (e.name == u"EMAIL" && !e.wert.trimmed().isEmpty() && (email.isEmpty() || e.bevorzugt)) {
            if (email.isEmpty() || e.bevorzugt)
                email = e.wert.trimmed();
            if (e.bevorzugt)
                break;
        }
    z.email = email;
    const QString url = QStringLiteral("URL");
    z.internet = ersteVon({erste(k, url, {}, {QStringLiteral("WORK"), QStringLiteral("HOME")}), erste(k, url, {QStringLiteral("WORK")}),
                           erste(k, url, {QStringLiteral("HOME")})});
    z.kategorie = erste(k, QStringLiteral("CATEGORIES"), {});
    if (z.kategorie.isEmpty())
        z.kategorie = QStringLiteral("Nicht zugeordnet");
    QString uid = erste(k, QStringLiteral("UID"), {});
    if (uid.isEmpty()) // a card without UID is known by its name and company
        uid = z.name + u'|' + z.vorname + u'|' + z.firma;
    z.entryId = entryId(uid);
    // The widths of the working table.
    const auto kuerzen = [](QString& s, int n) { s = s.left(n); };
    kuerzen(z.name, 50), kuerzen(z.vorname, 30), kuerzen(z.firma, 50), kuerzen(z.kategorie, 30), kuerzen(z.strasse, 30);
    kuerzen(z.plz, 10), kuerzen(z.ort, 30), kuerzen(z.tel1, 40), kuerzen(z.tel2, 40), kuerzen(z.mobil, 40), kuerzen(z.email, 40);
    kuerzen(z.zusatz, 30), kuerzen(z.land, 4), kuerzen(z.internet, 40), kuerzen(z.anrede, 10), kuerzen(z.fax, 40);
    return z;
}

bool KontakteImport::IstVorhanden(Database& db, int entryId)
{
    return db.scalar(QStringLiteral("select count(*) from LIEFERAN where ENTRYID = :E"), {{QStringLiteral("E"), entryId}}).toInt() > 0;
}

QList<KontakteImport::Zeile> KontakteImport::laden(Database& db, const QList<Karte>& karten)
{
    QList<Zeile> r;
    for (const Karte& k : karten) {
        Zeile z = zeile(k);
        z.status = IstVorhanden(db, z.entryId) ? 0 : 1;
        r << z;
    }
    return r;
}

int KontakteImport::importieren(Database& db, const QList<Zeile>& zeilen, bool telefonie)
{
    int anzahl = 0;
    UnitOfWork uow(db);
    for (const Zeile& z : zeilen) {
        try {
            // Each contact by itself: one that cannot be written is skipped.
            UnitOfWork einzeln(db);
            QVariant knr = db.scalar(QStringLiteral("select first 1 KNR from LIEFERAN where ENTRYID = :E order by KNR"),
                                     {{QStringLiteral("E"), z.entryId}});
            if (knr.isNull()) {
                knr = int(db.genId(QStringLiteral("LIEFERAN_KNR_GEN")));
                db.execute(QStringLiteral("insert into LIEFERAN (KNR, ENTRYID, NAME) values (:K, :E, 'k.A.')"),
                           {{QStringLiteral("K"), knr}, {QStringLiteral("E"), z.entryId}});
            }
            // Only what the card has: an empty value leaves the column as it is.
            db.execute(QStringLiteral("update LIEFERAN set NAME = coalesce(:NAME, NAME), VORNAME = coalesce(:VORNAME, VORNAME), "
                                      "ZUSATZ = coalesce(:ZUSATZ, ZUSATZ), BRANCHE = coalesce(:BRANCHE, BRANCHE), "
                                      "STRASSE = coalesce(:STRASSE, STRASSE), PLZ = coalesce(:PLZ, PLZ), ORT = coalesce(:ORT, ORT), "
                                      "TEL1 = coalesce(:TEL1, TEL1), TEL2 = coalesce(:TEL2, TEL2), MOBIL = coalesce(:MOBIL, MOBIL), "
                                      "EMAIL = coalesce(:EMAIL, EMAIL), LAND = coalesce(:LAND, LAND), "
                                      "INTERNET = coalesce(:INTERNET, INTERNET), ANREDE = coalesce(:ANREDE, ANREDE), "
                                      "FAX = coalesce(:FAX, FAX) where KNR = :K"),
                       {{QStringLiteral("NAME"), wert(z.name, 50)},
                        {QStringLiteral("VORNAME"), wert(z.vorname, 30)},
                        {QStringLiteral("ZUSATZ"), wert(z.zusatz, 30)},
                        {QStringLiteral("BRANCHE"), wert(z.kategorie, 30)},
                        {QStringLiteral("STRASSE"), wert(z.strasse, 30)},
                        {QStringLiteral("PLZ"), wert(z.plz, 10)},
                        {QStringLiteral("ORT"), wert(z.ort, 30)},
                        {QStringLiteral("TEL1"), wert(z.tel1, 40)},
                        {QStringLiteral("TEL2"), wert(z.tel2, 40)},
                        {QStringLiteral("MOBIL"), wert(z.mobil, 40)},
                        {QStringLiteral("EMAIL"), wert(z.email, 40)},
                        {QStringLiteral("LAND"), wert(z.land, 4)},
                        {QStringLiteral("INTERNET"), wert(z.internet, 40)},
                        {QStringLiteral("ANREDE"), wert(z.anrede, 10)},
                        {QStringLiteral("FAX"), wert(z.fax, 40)},
                        {QStringLiteral("K"), knr}});
            if (telefonie) {
                Query q(db, QStringLiteral("select TEL1, TEL2, MOBIL from LIEFERAN where KNR = :K"));
                q.bind(QStringLiteral("K"), knr);
                q.exec();
                if (q.next())
                    TVars::SavePhoneNumbers(knr.toInt(), QStringLiteral("LIEFID"), q.value(0).toString(), q.value(1).toString(),
                                            q.value(2).toString(), db);
            }
            einzeln.commit();
            ++anzahl;
        } catch (const DbError& e) {
            qCWarning(lcKontakte).noquote() << "contact not written:" << e.message();
        }
    }
    uow.commit();
    return anzahl;
}

}
