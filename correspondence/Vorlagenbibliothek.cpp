#include "correspondence/Vorlagenbibliothek.h"

#include "correspondence/TxDokument.h"
#include "correspondence/TxRoutinen.h"
#include "core/db/Database.h"
#include "core/db/Dataset.h"
#include "core/db/UnitOfWork.h"
#include <functional>

namespace domv::Vorlagenbibliothek {

QString listeLaden(Dataset& ds, const Listenauswahl& a)
{
    ds.close();
    ds.clearParams();
    const QString suche = a.suche.trimmed() == kSuchePrompt ? QString() : a.suche;
    QString caption;
    QString sql;
    if (a.knoten == kZuletzt && suche.isEmpty()) {
        // The numbers are bound one by one; an empty list lists nothing.
        QStringList platz;
        for (int i = 0; i < a.zuletztNummern.size(); ++i) {
            platz << QStringLiteral(":Z%1").arg(i);
            ds.setParam(QStringLiteral("Z%1").arg(i), a.zuletztNummern[i]);
        }
        sql = QStringLiteral("select * from DOKUMENTVORLAGEN where ")
              + (platz.isEmpty() ? QStringLiteral("1=0") : QStringLiteral("NR in (") + platz.join(u',') + u')');
        caption = QStringLiteral("Ordner <zuletzt verwendet>");
    } else {
        const bool alle = !suche.isEmpty() || a.knoten == kAlle || a.knoten == kZuletzt;
        ds.setParam(QStringLiteral("NRVON"), alle ? 1 : a.knoten);
        ds.setParam(QStringLiteral("NRBIS"), alle ? kHoechsterOrdner : a.knoten);
        sql = QStringLiteral("select * from DOKUMENTVORLAGEN where TREE_IDX between :NRVON and :NRBIS");
        if (!suche.isEmpty()) {
            sql += QStringLiteral(" and (position(cast(:SUCHE as varchar(255)) in upper(coalesce(BEZEICHNUNG, ''))) > 0"
                                  " or position(cast(:SUCHE2 as varchar(255)) in upper(coalesce(ZUSATZ, ''))) > 0)");
            ds.setParam(QStringLiteral("SUCHE"), suche.toUpper());
            ds.setParam(QStringLiteral("SUCHE2"), suche.toUpper());
        }
        caption = alle ? QStringLiteral("Ordner <alle>") : QStringLiteral("Ordner ") + a.knotenName;
    }
    ds.setSelectSql(sql + QStringLiteral(" order by DATUMZEIT desc, NR desc"));
    ds.open();
    return caption;
}

QString schluessel(int nr)
{
    return QString::number(nr).rightJustified(6, u'0');
}

void zuletztVerwenden(QList<ZuletztDokument>& liste, int nr, const QString& name)
{
    if (!zuletztEntfernen(liste, nr))
        while (liste.size() >= kZuletztMax)
            liste.removeLast();
    liste.prepend({schluessel(nr), name});
}

bool zuletztEntfernen(QList<ZuletztDokument>& liste, int nr)
{
    return liste.removeIf([k = schluessel(nr)](const ZuletztDokument& e) { return e.ref == k; }) > 0;
}

bool zuletztUmbenennen(QList<ZuletztDokument>& liste, int nr, const QString& name)
{
    bool gefunden = false;
    for (ZuletztDokument& e : liste)
        if (e.ref == schluessel(nr)) {
            e.titel = name;
            gefunden = true;
        }
    return gefunden;
}

QList<int> zuletztNummern(const QList<ZuletztDokument>& liste)
{
    QList<int> l;
    for (const ZuletztDokument& e : liste) {
        bool ok = false;
        const int nr = e.ref.toInt(&ok);
        if (ok)
            l << nr;
    }
    return l;
}

QList<ZuletztDokument> zuletzt()
{
    const HauptfensterDienste& d = hauptfensterDienste();
    return d.zuletztDokumente ? d.zuletztDokumente() : QList<ZuletztDokument>();
}

void zuletztVerwenden(int nr, const QString& name)
{
    HauptfensterDienste& d = hauptfensterDienste();
    if (!d.zuletztDokumente || !d.zuletztDokumenteSetzen)
        return;
    QList<ZuletztDokument> l = d.zuletztDokumente();
    zuletztVerwenden(l, nr, name);
    d.zuletztDokumenteSetzen(l);
}

int dateiFormat(const QString& pfad)
{
    const QString p = pfad.toUpper();
    const int punkt = p.lastIndexOf(u'.');
    if (punkt < 0 || p.indexOf(u'/', punkt) >= 0 || p.indexOf(u'\\', punkt) >= 0)
        return 0;
    const QString endung = p.mid(punkt);
    if (endung == u".RTF")
        return TxFormat::Rtf;
    if (endung == u".DOC")
        return TxFormat::Doc;
    if (endung == u".TXT")
        return TxFormat::Text;
    if (endung == u".DOCX")
        return TxFormat::Docx;
    if (endung == u".TXM")
        return TxFormat::Eigen;
    return 0;
}

QString ohneEndung(const QString& name)
{
    const int punkt = name.lastIndexOf(u'.');
    const int trenner = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    return punkt > trenner ? name.left(punkt) : name;
}

QString nameFehler(const QString& name)
{
    if (name.trimmed().isEmpty())
        return QStringLiteral("Bitte eine Bezeichnung eingeben.");
    static const QString verboten = QStringLiteral("\\/.:*?\"<>|");
    for (const QChar c : name)
        if (c.category() == QChar::Other_Control || verboten.contains(c))
            return QStringLiteral("Die Zeichen: \r\r\\ / : * \" < > | .\r\rsind unerlaubte Zeichen für einen Dateinamen. Bitte ändern.");
    return {};
}

int zoomAusEinstellung(int gespeichert)
{
    return gespeichert < 40 || gespeichert > 400 ? 100 : gespeichert;
}

int zoomKleiner(int zoom)
{
    return zoom >= 20 ? zoom - 10 : zoom;
}

int zoomGroesser(int zoom)
{
    return zoom <= 490 ? zoom + 10 : zoom;
}

QUrl linkZiel(const QString& ziel)
{
    QString t = ziel.trimmed();
    if (t.startsWith(QStringLiteral("www."), Qt::CaseInsensitive))
        t = QStringLiteral("http://") + t;
    const QUrl url(t, QUrl::StrictMode);
    const QString schema = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (schema != u"http" && schema != u"https"))
        return {};
    return url;
}

namespace {

// The row made ready by the caller gets the document and its time, then the work is
// committed; a fault leaves the row as it was.
void dokumentSchreiben(Dataset& ds, UnitOfWork& uow, const TxDokument& doc, const QDateTime& zeit,
                       const std::function<void()>& zeileVorbereiten)
{
    try {
        zeileVorbereiten();
        ds.setValue(QStringLiteral("DATUMZEIT"), zeit);
        TxRoutinen::TxSaveFieldDocument(&doc, QStringLiteral("DATEI"), ds);
    } catch (...) {
        if (ds.isEditing())
            ds.cancel();
        throw;
    }
    uow.commit();
}

}

void speichern(Dataset& ds, const TxDokument& doc, const QDateTime& zeit)
{
    UnitOfWork uow(ds.database());
    dokumentSchreiben(ds, uow, doc, zeit, [&] {
        if (!ds.isEditing())
            ds.edit();
    });
}

int neueVorlage(Dataset& ds, const QString& bezeichnung, const QString& zusatz, int ordner, const TxDokument& doc,
                const QDateTime& zeit)
{
    if (!ds.isOpen()) {
        // No list loaded: the new row alone.
        ds.clearParams();
        ds.setSelectSql(QStringLiteral("select * from DOKUMENTVORLAGEN where NR=-1"));
        ds.open();
    }
    UnitOfWork uow(ds.database());
    const int nr = int(ds.database().genId(QStringLiteral("DOKUMENTVORLAGEN_GEN"), 1));
    dokumentSchreiben(ds, uow, doc, zeit, [&] {
        ds.append();
        ds.setValue(QStringLiteral("NR"), nr);
        ds.setValue(QStringLiteral("BEZEICHNUNG"), bezeichnung.left(255));
        ds.setValue(QStringLiteral("ZUSATZ"), zusatz.left(255));
        ds.setValue(QStringLiteral("TREE_IDX"), ordner);
    });
    return nr;
}

}
