/*
 * Builds the SQL and the matching bind values for four address lists, and the text lines that
 * describe a picked row. select() appends a condition only when its filter is set, and parameter()
 * repeats the same tests to bind a value for that condition, so both must be called with the same
 * page and the same filter. The rows come back with raw columns, which the info functions turn
 * into one line of text. Nothing here touches the database or keeps state.
 */
#include "masterdata/Adressauswahl.h"
#include "core/DisplayFormat.h"
#include "core/TVarsRoutines.h"

namespace domv::Adressauswahl {

// Upper-casing is needed because the selects compare against upper(column). "meie" becomes "MEIE%"
// and finds only values starting that way, while "meier" becomes "%MEIER%" and also finds
// "OBERMEIER".
QString suchmuster(const QString& suche)
{
    const QString t = suche.trimmed().toUpper();
    return t.size() > 4 ? u'%' + t + u'%' : t + u'%';
}

namespace {
// Decides in both select() and parameter() whether :MUSTER exists, so text and bind values stay in
// step. A search of blanks counts as none.
bool mitSuche(const Filter& f)
{
    return !f.suche.trimmed().isEmpty();
}
}

// Each page has its own placeholders: tenants always carry :VON and :BIS, owners and contacts
// carry :ONR only for a house above 0. A condition added here needs its value in parameter() under
// the same test.
QString select(Seite seite, const Filter& f)
{
    QString sql;
    switch (seite) {
    case Seite::Bewohner:
        // coalesce keeps houses whose BSONST is null, which a plain "<> 1" would drop. It also
        // keeps NAMEN filled when one name part is null, since null in a concatenation makes the
        // whole result null.
        sql = QStringLiteral("select b.ONR, b.KNR, b.BNAME, b.BVNAME, b.BNAME2, b.BVNAME2, b.BEMAIL, b.BSTR, b.BPLZORT, "
                             "b.BTEL, b.BTEL2, b.BHANDY, b.BFAX, trim(coalesce(b.BNAME, '') || ' ' || coalesce(b.BVNAME, '')) as NAMEN "
                             "from BEWOHNER b join OBJEKTE o on o.ONR = b.ONR "
                             "where coalesce(o.BSONST, 0) <> 1 and b.ONR between :VON and :BIS ");
        if (f.modus == 1)
            sql += QStringLiteral("and coalesce(b.BEMAIL, '') <> '' ");
        if (mitSuche(f))
            sql += QStringLiteral("and (upper(b.BEMAIL) like :MUSTER or upper(b.BNAME) like :MUSTER or upper(b.BSTR) like :MUSTER) ");
        return sql + QStringLiteral("order by b.BNAME, b.BVNAME, b.ONR, b.KNR");
    case Seite::Eigentuemer:
        // The inner join yields one row per holding: an owner with two accounts appears twice, one
        // without a holding not at all.
        sql = QStringLiteral("select e.ONR, e.KNR, a.EIGNR, a.ENAME, a.EVNAME, a.ENAME2, a.EVNAME2, a.EEMAIL, a.ESTR, a.EPLZORT, "
                             "a.ETEL1, a.ETEL2, a.EHANDY, a.EFAX, trim(coalesce(a.ENAME, '') || ' ' || coalesce(a.EVNAME, '')) as NAMEN "
                             "from EIGADR a join EIGENTUEMER e on e.EIGNR = a.EIGNR where a.EIGNR <> -1 ");
        if (f.haus > 0)
            sql += QStringLiteral("and e.ONR = :ONR ");
        if (f.modus == 1)
            sql += QStringLiteral("and coalesce(a.EEMAIL, '') <> '' ");
        if (mitSuche(f))
            sql += QStringLiteral("and (upper(a.EEMAIL) like :MUSTER or upper(a.ENAME) like :MUSTER or upper(a.ESTR) like :MUSTER) ");
        return sql + QStringLiteral("order by a.ENAME, a.EVNAME, e.ONR, e.KNR");
    case Seite::Kontakte:
        sql = QStringLiteral("select l.KNR, l.LIEFKNR, l.NAME, l.VORNAME, l.ZUSATZ, l.BRANCHE, l.EMAIL, l.STRASSE, "
                             "trim(coalesce(l.PLZ, '') || ' ' || coalesce(l.ORT, '')) as PLZORT, l.TEL1, l.TEL2, l.MOBIL, l.FAX, "
                             "trim(coalesce(l.NAME, '') || ' ' || coalesce(l.ZUSATZ, '')) as NAMEN "
                             "from LIEFERAN l where l.KNR <> -1 ");
        if (f.modus == 1)
            sql += QStringLiteral("and coalesce(l.EMAIL, '') <> '' ");
        // The house link sits in KONTAKTONR for contacts without LIEFKNR and in LIEFONRKNR for
        // those with one. exists, unlike a join, keeps a contact to one row even if several links
        // match.
        if (f.haus > 0)
            sql += QStringLiteral("and ((l.LIEFKNR is null and exists (select 1 from KONTAKTONR k where k.KONTAKTNR = l.KNR and k.ONR = :ONR)) "
                                  "or (l.LIEFKNR is not null and exists (select 1 from LIEFONRKNR s where s.LNR = l.KNR and s.ONR = :ONR))) ");
        if (!f.kategorie.isEmpty())
            sql += QStringLiteral("and l.BRANCHE = :KATEGORIE ");
        if (mitSuche(f))
            sql += QStringLiteral("and (upper(l.EMAIL) like :MUSTER or upper(l.NAME) like :MUSTER or upper(l.STRASSE) like :MUSTER "
                                  "or upper(l.ZUSATZ) like :MUSTER) ");
        return sql + QStringLiteral("order by l.NAME, l.VORNAME, l.KNR");
    case Seite::Mitarbeiter:
        // Staff ignore mode, house, category and search; parameter() accordingly returns nothing
        // for this page.
        return QStringLiteral("select m.ID, m.NAME, m.VORNAME, m.EMAIL, "
                              "trim(coalesce(m.NAME, '') || ' ' || coalesce(m.VORNAME, '')) as NAMEN from MITARBEITER m order by m.NAME");
    }
    return {};
}

SqlParams parameter(Seite seite, const Filter& f)
{
    SqlParams p;
    if (seite == Seite::Mitarbeiter)
        return p;
    if (seite == Seite::Bewohner) {
        // The range is bound in either case: house 12 gives 12 to 12, no house gives 1 to 999.
        p.insert(QStringLiteral("VON"), f.haus > 0 ? f.haus : 1);
        p.insert(QStringLiteral("BIS"), f.haus > 0 ? f.haus : 999);
    } else if (f.haus > 0) {
        p.insert(QStringLiteral("ONR"), f.haus);
    }
    // Only the contacts select has :KATEGORIE, so a category left in the filter is not bound for
    // other pages.
    if (seite == Seite::Kontakte && !f.kategorie.isEmpty())
        p.insert(QStringLiteral("KATEGORIE"), f.kategorie);
    if (mitSuche(f))
        p.insert(QStringLiteral("MUSTER"), suchmuster(f.suche));
    return p;
}

namespace {
// The result brings its own leading separator, so callers append it directly; two blank names give
// an empty string.
QString zweitePerson(const QString& name2, const QString& vorname2)
{
    QString s;
    if (!name2.trimmed().isEmpty())
        s += QStringLiteral(" / ") + name2.trimmed();
    if (!vorname2.trimmed().isEmpty())
        s += u' ' + vorname2.trimmed();
    return s;
}
QString haus(int onr)
{
    return formatFloat(QStringLiteral("000"), onr);
}
}

QString bewohnerInfo(int onr, int knr, const QString& bname, const QString& bvname, const QString& bname2, const QString& bvname2)
{
    return haus(onr) + u' ' + TVarsRoutines::KNRToStr(knr) + u' ' + bname.trimmed() + u' ' + bvname.trimmed()
        + zweitePerson(bname2, bvname2);
}

// A house number below 1 leaves out house and account, so the line starts with the name.
QString eigentuemerInfo(int onr, int knr, const QString& ename, const QString& evname, const QString& ename2, const QString& evname2)
{
    const QString vorne = onr >= 1 ? haus(onr) + u' ' + TVarsRoutines::KNRToStr(knr) + u' ' : QString();
    return vorne + ename.trimmed() + u' ' + evname.trimmed() + zweitePerson(ename2, evname2);
}

// Each optional part brings its own space, so a blank one leaves no gap.
QString kontaktInfo(const QString& name, const QString& vorname, const QString& zusatz)
{
    QString s = name.trimmed();
    if (!vorname.trimmed().isEmpty())
        s += u' ' + vorname.trimmed();
    if (!zusatz.trimmed().isEmpty())
        s += u' ' + zusatz.trimmed();
    return s;
}

QString nameMitMail(const QString& name, const QString& mail)
{
    if (name.trimmed().isEmpty())
        return mail.trimmed();
    return name.trimmed() + QStringLiteral(" <") + mail.trimmed() + u'>';
}


}
