#include "shell/Tastenbelegung.h"
#include "shell/CommandCatalogue.h"

#include <QKeySequence>
#include <QSet>

namespace domv {

QString Tastenbelegung::strgBefehl(QChar buchstabe)
{
    switch (buchstabe.toUpper().unicode()) {
    case u'A':
        return QStringLiteral("AutomatischeSollstellungClick");
    case u'B':
        return QStringLiteral("BEinAusClick");
    case u'E':
        return QStringLiteral("dxBarButtonSEVClick");
    case u'G':
        return QStringLiteral("Gerteverwaltung1Click");
    case u'H':
        return QStringLiteral("HStammdatenClick");
    case u'K':
    case u'L':
        return QStringLiteral("Kontakte1Click");
    case u'N':
        return QStringLiteral("Nachweise1Click");
    case u'O':
        return QStringLiteral("BankingModul1Click");
    case u'S':
        return QStringLiteral("ASollstBuchenClick");
    case u'T':
        return QStringLiteral("dxBarButtonTermineHeuteClick");
    case u'W':
        return QStringLiteral("WStammdatenClick");
    case u'Z':
        return QStringLiteral("Zahlungstermine1Click");
    default:
        return {};
    }
}

bool Tastenbelegung::imKatalog(const QKeySequence& taste, bool klassisch)
{
    // The keys as MainMenus binds them: per layout, "Beide" in either.
    static const QSet<QString> ribbon = [] { return tasten(false); }();
    static const QSet<QString> klassik = [] { return tasten(true); }();
    return (klassisch ? klassik : ribbon).contains(taste.toString(QKeySequence::PortableText));
}

QSet<QString> Tastenbelegung::tasten(bool klassisch)
{
    QSet<QString> r;
    for (const Platz& p : CommandCatalogue::plaetze()) {
        if (!*p.taste || !*p.befehl)
            continue;
        const Oberflaeche o = CommandCatalogue::oberflaeche(p);
        if (o == Oberflaeche::Beide || (o == Oberflaeche::Klassisch) == klassisch)
            r.insert(QKeySequence(QString::fromLatin1(p.taste)).toString(QKeySequence::PortableText));
    }
    return r;
}

Tastenbefehl Tastenbelegung::fuer(int key, Qt::KeyboardModifiers modifiers, bool klassisch)
{
    const Qt::KeyboardModifiers mods = modifiers & ~Qt::KeypadModifier;
    if (imKatalog(QKeySequence(QKeyCombination(mods, Qt::Key(key))), klassisch))
        return {};
    Tastenbefehl b;
    if (mods == Qt::ControlModifier) {
        if (key >= Qt::Key_A && key <= Qt::Key_Z) {
            b.befehl = strgBefehl(QChar(u'A' + (key - Qt::Key_A)));
            if (!b.befehl.isEmpty())
                b.wirkung = TastenWirkung::Befehl;
        }
        return b;
    }
    // Nothing while Alt is held (Alt Gr arrives as its own modifier, not as Alt).
    if (mods != Qt::NoModifier)
        return b;
    switch (key) {
    case Qt::Key_Left:
        if (!klassisch)
            b.wirkung = TastenWirkung::TabZurueck;
        break;
    case Qt::Key_Right:
        if (!klassisch)
            b.wirkung = TastenWirkung::TabVor;
        break;
    case Qt::Key_Up:
        if (!klassisch)
            b.wirkung = TastenWirkung::ListenComboZurueck;
        break;
    case Qt::Key_Down:
        if (!klassisch)
            b.wirkung = TastenWirkung::ListenComboVor;
        break;
    case Qt::Key_F2:
        b.wirkung = TastenWirkung::Befehl;
        b.befehl = QStringLiteral("Textverarbeitung1Click");
        break;
    case Qt::Key_F3:
        // Classic: between the start page and the booking view, as the status-bar
        // button "F3" and the booking view's "Zur Hauptansicht wechseln (Taste F3)".
        if (klassisch) {
            b.wirkung = TastenWirkung::Befehl;
            b.befehl = QStringLiteral("AnsichtMainSButtonClick");
        }
        break;
    case Qt::Key_F4:
        b.wirkung = TastenWirkung::Suchfeld;
        break;
    case Qt::Key_F5:
    case Qt::Key_F6:
    case Qt::Key_F7:
        b.wirkung = klassisch ? TastenWirkung::BuchansichtArt : TastenWirkung::Tab;
        b.wert = key - Qt::Key_F5;
        break;
    case Qt::Key_F8:
        if (!klassisch) {
            b.wirkung = TastenWirkung::Tab;
            b.wert = 3;
        }
        break;
    default:
        break;
    }
    return b;
}

}
