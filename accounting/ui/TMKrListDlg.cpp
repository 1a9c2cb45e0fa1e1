#include "accounting/ui/TMKrListDlg.h"
#include "accounting/KontenListe.h"
#include "accounting/Musterkontenrahmen.h"
#include "accounting/ui/TKtoAuswDlg.h"
#include "core/CommandRegistry.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/db/DbError.h"
#include "core/ui/DialogBar.h"

#include <QHeaderView>
#include <QIcon>
#include <QInputDialog>
#include <QPushButton>
#include <QTableWidget>

namespace domv {

namespace {
constexpr int kHilfe = 11;
}

std::optional<QString> nameAbfragen(QWidget* parent, const QString& titel, const QString& label, const QString& vorgabe)
{
    bool ok = false;
    const QString s = QInputDialog::getText(parent, titel, label, QLineEdit::Normal, vorgabe, &ok);
    if (!ok)
        return std::nullopt;
    return s;
}

TMKrListDlg::TMKrListDlg(Database& db, TKtoAuswDlg* picker, QWidget* parent)
    : Nummernlistendialog(QStringLiteral("MKrListDlg"), QStringLiteral("Musterkontenrahmen"), parent)
    , m_db(db)
    , m_picker(picker)
{
    setMinimumSize(718, 538);
    setMaximumSize(2048, 2048);
    nameEingeben = [this](const QString& t, const QString& l, const QString& v) { return nameAbfragen(this, t, l, v); };
    auto* bar = leiste();
    m_ok = addBarButton(bar, this, QStringLiteral("OKBtn"), QStringLiteral("&Auswahl"));
    m_abbruch = addBarButton(bar, this, QStringLiteral("AbbruchBtn"), QStringLiteral("&Abbruch"));
    m_bearbeiten = addBarButton(bar, this, QStringLiteral("BearbeitenBtn"), QStringLiteral("&Bearbeiten"), QKeySequence(QStringLiteral("Ctrl+B")));
    m_loeschen = addBarButton(bar, this, QStringLiteral("LoeschenBtn"), QStringLiteral("&Löschen"), QKeySequence(QStringLiteral("Ctrl+L")));
    m_umbenennen = addBarButton(bar, this, QStringLiteral("UmbenennenBtn"), QStringLiteral("&Umbenennen"), QKeySequence(QStringLiteral("Ctrl+U")));
    auto* hilfe = addBarButton(bar, this, QStringLiteral("HilfeBtn"), QStringLiteral(" &Hilfe"), QKeySequence(Qt::Key_F1));
    listeAnlegen(QStringLiteral("MusterGrid"), {QStringLiteral("Name")}, 0);
    m_grid->verticalHeader()->setDefaultSectionSize(40);

    connect(m_ok, &QPushButton::clicked, this, &TMKrListDlg::okClick);
    connect(m_abbruch, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_bearbeiten, &QPushButton::clicked, this, &TMKrListDlg::bearbeitenClick);
    connect(m_loeschen, &QPushButton::clicked, this, &TMKrListDlg::loeschenClick);
    connect(m_umbenennen, &QPushButton::clicked, this, &TMKrListDlg::umbenennenClick);
    connect(hilfe, &QPushButton::clicked, this, [] { showHelp(kHilfe); });
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, &TMKrListDlg::doppelklick);
    TVars::ApplyVistaLook(this);
}

bool TMKrListDlg::Execute()
{
    m_bearbeiten->setVisible(Verwalten);
    m_loeschen->setVisible(Verwalten);
    m_umbenennen->setVisible(Verwalten);
    m_abbruch->setVisible(!Verwalten);
    m_ok->setText(Verwalten ? QStringLiteral("&Zurück") : QStringLiteral("&Auswahl"));
    laden();
    return exec() == QDialog::Accepted;
}

void TMKrListDlg::laden()
{
    const int alt = aktuell();
    QList<Zeile> zeilen;
    for (const Musterkontenrahmen::Eintrag& e : Musterkontenrahmen(m_db).liste(Land))
        zeilen.append({e.mkrnr, {e.name}});
    zeilenSetzen(zeilen, alt, QIcon::fromTheme(QStringLiteral("x-office-document-template")));
}

void TMKrListDlg::okClick()
{
    GewaehltMKRNR = aktuell();
    if (!Verwalten && GewaehltMKRNR == -1) {
        MsgDlg(Musterkontenrahmen::kMsgKeinMuster, MsgKind::Information);
        return;
    }
    accept();
}

void TMKrListDlg::doppelklick()
{
    if (Verwalten)
        bearbeitenClick();
    else
        okClick();
}

void TMKrListDlg::bearbeitenClick()
{
    if (leerGemeldet())
        return;
    const int mkrnr = aktuell();
    if (!m_picker)
        return;
    TKtoAuswDlg& d = *m_picker;
    // The picker in template mode on STAMMKTO; every setting goes back afterwards,
    // so that the next caller sees the accounts of its house.
    struct Zuruecksetzen {
        TKtoAuswDlg& d;
        int onr, knr, art;
        QString titel;
        bool baum;
        ~Zuruecksetzen()
        {
            d.StammKtoModus = false;
            d.setOKCaption(QStringLiteral("&Auswahl"));
            d.setWindowTitle(titel);
            d.setBaumansicht(baum);
            d.AktONR = onr;
            d.AktKNR = knr;
            d.Auswahlart = art;
            if (!d.liste().aufKontenZurueck())
                MsgDlg(QStringLiteral("Ein Fehler ist aufgetreten. Bitte Domvira neu starten!"), MsgKind::Error);
        }
    } z{d, d.AktONR, d.AktKNR, d.Auswahlart, d.windowTitle(), d.baumansicht()};
    if (Vars)
        Vars->LoadUmlageschluessel(mkrnr, true, m_db);
    d.AktONR = mkrnr;
    d.AktKNR = -1;
    d.StammKtoModus = true;
    d.Auswahlart = 0;
    d.setWindowTitle(QStringLiteral("Musterkontenrahmen ") + text(0));
    d.setBaumansicht(true);
    d.setOKCaption(QStringLiteral("&Zurück"));
    try {
        d.Auswahl(2);
    } catch (const DbError& ex) {
        MsgDlg(befehlFehlgeschlagenText(windowTitle(), ex.message()), MsgKind::Error);
    }
}

void TMKrListDlg::umbenennenClick()
{
    if (leerGemeldet())
        return;
    const int mkrnr = aktuell();
    const QString alt = text(0);
    if (Musterkontenrahmen::mitgeliefert(mkrnr)) {
        MsgDlg(Musterkontenrahmen::umbenennenVerweigertText(alt), MsgKind::Information);
        return;
    }
    const auto neu = nameEingeben(QStringLiteral("Musterkontenrahmen"), QStringLiteral("Neuer Name:"), alt);
    if (!neu) {
        MsgDlg(Musterkontenrahmen::kMsgUmbenennenOhneName, MsgKind::Information);
        return;
    }
    if (neu->trimmed().isEmpty())
        return;
    try {
        Musterkontenrahmen(m_db).umbenennen(mkrnr, *neu);
    } catch (const DbError& ex) {
        MsgDlg(befehlFehlgeschlagenText(QStringLiteral("Umbenennen"), ex.message()), MsgKind::Error);
    }
    laden();
}

void TMKrListDlg::loeschenClick()
{
    if (leerGemeldet())
        return;
    const int mkrnr = aktuell();
    const QString name = text(0);
    if (Musterkontenrahmen::mitgeliefert(mkrnr)) {
        MsgDlg(Musterkontenrahmen::loeschenVerweigertText(name), MsgKind::Information);
        return;
    }
    if (MsgDlg(Musterkontenrahmen::loeschenFrage(name), MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) != mrYes)
        return;
    try {
        Musterkontenrahmen(m_db).loeschen(mkrnr);
    } catch (const DbError& ex) {
        MsgDlg(befehlFehlgeschlagenText(QStringLiteral("Löschen"), ex.message()), MsgKind::Error);
    }
    laden();
}

}
