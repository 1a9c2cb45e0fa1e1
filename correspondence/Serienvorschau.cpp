#include "correspondence/Serienvorschau.h"

#include "correspondence/TSerienBrForm.h"

namespace domv::Serienvorschau {

const QList<Gruppe>& gruppen()
{
    static const QList<Gruppe> g{{u'B', QStringLiteral("Bewohner Seriendruckfelder"), 0, 103},
                                 {u'E', QStringLiteral("Eigentümer Seriendruckfelder"), 104, 146},
                                 {u'W', QStringLiteral("Wohnung Seriendruckfelder"), 147, 162},
                                 {u'H', QStringLiteral("Haus und Verwalter Seriendruckfelder"), 163, 252},
                                 {u'K', QStringLiteral("Kontakt/Lieferant Seriendruckfelder"), 253, 282}};
    return g;
}

const Gruppe* gruppe(QChar taste)
{
    for (const Gruppe& g : gruppen())
        if (g.taste == taste)
            return &g;
    return nullptr;
}

QString sichtbar(const QString& wert)
{
    // A zero-width space: the field keeps its place, nothing shows or prints.
    return wert.isEmpty() ? QString(QChar(0x200B)) : wert;
}

static QString wert(const TSerienBrForm& form, int position)
{
    const int r = form.focusedRow();
    if (r < 0 || r >= form.rowCount())
        return {};
    return form.cellText(r, position);
}

QString feldText(const TSerienBrForm& form, int nummer, bool werte)
{
    const int p = form.FeldPosition(nummer);
    if (p < 0)
        return kFehlerhaftesFeld;
    return werte ? sichtbar(wert(form, p)) : form.slFelderName.value(p);
}

QString kopfFeldText(const TSerienBrForm& form, int nummer)
{
    const int p = form.FeldPosition(nummer <= 0 ? 1 : nummer);
    if (p < 0)
        return kFehlerhaftesFeld;
    return sichtbar(wert(form, p));
}

QString menueText(const TSerienBrForm& form, int nummer, bool werte)
{
    const int p = nummer == 0 ? -1 : form.FeldPosition(nummer);
    if (p < 0)
        return QStringLiteral("Feld: <defekt>");
    if (werte)
        return QStringLiteral("Feld: ") + form.slFelderName.value(p);
    return QStringLiteral("Inhalt: ") + wert(form, p);
}

std::optional<Navigation> navigation(const TSerienBrForm& form)
{
    const int n = form.rowCount();
    if (n == 0)
        return std::nullopt;
    const int r = std::clamp(form.focusedRow(), 0, n - 1);
    Navigation nav;
    nav.aktuell = r + 1;
    nav.erster = r > 0;
    nav.voriger = r + 1 > 1;
    nav.naechster = r + 1 < n;
    nav.letzter = r + 1 != n;
    return nav;
}

QList<Adressteil> adressblock(QChar gruppe)
{
    const QChar blank = u' ', umbruch = u'\n', absatz = u'\r';
    if (gruppe == u'B')
        return {{1, blank}, {2, umbruch}, {3, blank}, {4, umbruch}, {7, absatz}, {8, absatz}};
    if (gruppe == u'E')
        return {{75, blank}, {76, umbruch}, {77, blank}, {78, umbruch}, {81, absatz}, {82, absatz}};
    if (gruppe == u'K')
        return {{197, umbruch}, {200, blank}, {202, umbruch}, {210, absatz}, {211, blank}, {212, absatz}};
    return {};
}

}
