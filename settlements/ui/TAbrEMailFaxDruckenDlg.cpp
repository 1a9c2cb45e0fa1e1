/*
 * Puts out a finished run step by step: printing, e-mail, fax, evidence PDFs in an archive folder,
 * and a preview. The caller sets the captions, counts and layout type before showing the window;
 * FormShow then turns them into button texts and reads the layout and folder last used from the
 * INI file. The output steps go through ausgabe, which picks the producer by Vars->AbrAuswArt and
 * returns how many pieces came out. E-mail and fax work in two stages, first making PDFs, then
 * passing them to a send hook, and the PDF paths are kept between clicks so that existing files
 * can be used again.
 */
#include "settlements/ui/TAbrEMailFaxDruckenDlg.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/db/Database.h"
#include "core/report/ReportPrinter.h"
#include "core/report/ReportStore.h"
#include "core/ui/DialogBar.h"
#include "settlements/Abrechnungsausgabe.h"
#include "settlements/Heizkostenschnittstelle.h"
#include "settlements/ui/TAbrAuswDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>
#include <optional>

namespace domv {

namespace {

// INI section in which the folder choice is kept, with the layout type as the key.
const QString kArchiv = QStringLiteral("Archiv");
// Entry 0 of the folder list; its counterpart in m_archiv is 0, so real folders start at index 1.
const QString kBitteAuswaehlen = QStringLiteral("<bitte auswählen>");

QLabel* schrittLabel(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    // Without this the label would not paint the background role that the constructor gives the
    // step captions.
    l->setAutoFillBackground(true);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// The message of a step whose sending is not set up: the PDFs stay where they are.
QString nichtEingerichtet(int kanal, const QStringList& dateien)
{
    // Any channel other than fax is worded as e-mail.
    const QString weg = kanal == Abrechnungsausgabe::Fax ? QStringLiteral("Fax") : QStringLiteral("E-Mail");
    if (dateien.size() == 1)
        return QStringLiteral("Das Senden per %1 ist auf diesem System noch nicht eingerichtet. Die PDF-Datei wurde gespeichert:\r%2")
            .arg(weg, dateien.constFirst());
    // Keeps the message box to a bounded height: 12 files show the first 10 and then "…", while
    // exactly 10 show in full without it. The caller passes at least one file.
    QStringList gezeigt = dateien.mid(0, 10);
    if (dateien.size() > 10)
        gezeigt << QStringLiteral("…");
    return QStringLiteral("Das Senden per %1 ist auf diesem System noch nicht eingerichtet. Die PDF-Dateien wurden gespeichert:\r%2")
        .arg(weg, gezeigt.join(u'\r'));
}

}

TAbrEMailFaxDruckenDlg::TAbrEMailFaxDruckenDlg(TAbrAuswDlg& abr, Database& db, QWidget* parent)
    : QDialog(parent)
    , m_abr(abr)
    , m_db(db)
{
    setObjectName(QStringLiteral("AbrEMailFaxDruckenDlg"));
    setWindowTitle(QStringLiteral("Abrechnung per EMail oder Fax senden, restliche Drucken"));
    // The widgets have to exist before the look is applied, the captions are searched by name and
    // the size hint is taken.
    bauen();
    TVars::ApplyVistaLook(this);
    // The step captions carry the colour of the program's look.
    for (QLabel* l : findChildren<QLabel*>(QStringLiteral("Schritt")))
        l->setBackgroundRole(QPalette::Mid);
    // The window keeps the size of its contents, within 640 × 480 and 2048 × 2048.
    const QSize s = sizeHint().expandedTo(QSize(640, 480)).boundedTo(QSize(2048, 2048));
    setFixedSize(s);
}

// Creates the widgets and connects them, without reading data. Button texts that carry counts stay
// empty here, because the counts are known only when FormShow runs.
void TAbrEMailFaxDruckenDlg::bauen()
{
    auto* v = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    m_fertig = addBarButton(bar, this, QStringLiteral("OKBtn"), QStringLiteral("&Fertig"));
    m_hilfe = addBarButton(bar, this, QStringLiteral("BtnHelp"), QStringLiteral(" &Hilfe"), QKeySequence(Qt::Key_F1));
    bar->addStretch();
    v->addLayout(bar);

    m_haus = new QLabel(this);
    m_haus->setObjectName(QStringLiteral("HausLabel"));
    m_titel = new QLabel(this);
    m_titel->setObjectName(QStringLiteral("NKLabel"));
    QFont gross = m_titel->font();
    gross.setBold(true);
    gross.setPointSizeF(gross.pointSizeF() * 1.2);
    m_haus->setFont(gross);
    m_titel->setFont(gross);
    v->addWidget(m_haus);
    v->addWidget(m_titel);

    auto* schritte = new QGridLayout;
    // Adds one row of caption, button and status. The button and label pointers come in by
    // reference, so the call itself fills the members that are connected and updated later. The
    // captions share the object name "Schritt", by which the constructor finds them.
    auto schritt = [&](int zeile, const QString& text, QPushButton*& knopf, const QString& knopfName, QLabel*& status,
                       const QString& statusName, const QString& statusText) {
        QLabel* l = schrittLabel(text, this);
        l->setObjectName(QStringLiteral("Schritt"));
        knopf = new QPushButton(this);
        knopf->setObjectName(knopfName);
        knopf->setMinimumWidth(280);
        status = new QLabel(statusText, this);
        status->setObjectName(statusName);
        schritte->addWidget(l, zeile, 0);
        schritte->addWidget(knopf, zeile, 1);
        schritte->addWidget(status, zeile, 2);
    };
    schritt(0, QStringLiteral(" 1. Drucken "), m_druck, QStringLiteral("cxButtonDruck"), m_statusDruck,
            QStringLiteral("cxLabelStatusDruck"), QStringLiteral("Status: Noch nicht gedruckt."));
    schritt(1, QStringLiteral(" 2. E-Mail"), m_email, QStringLiteral("cxButtonEmail"), m_statusEMail,
            QStringLiteral("cxLabelStatusEMail"), QStringLiteral("Status: Noch keine EMail versendet"));
    schritt(2, QStringLiteral(" 3. Fax"), m_fax, QStringLiteral("cxButtonFax"), m_statusFax, QStringLiteral("cxLabelStatusFax"),
            QStringLiteral("Status: Noch kein Fax versendet."));
    schritte->setColumnStretch(2, 1);
    v->addLayout(schritte);

    auto* nachweise = new QGroupBox(QStringLiteral("Nachweise erstellen (PDF)"), this);
    auto* ng = new QGridLayout(nachweise);
    ng->addWidget(new QLabel(QStringLiteral("In Ordner:"), nachweise), 0, 0);
    m_archivCombo = new QComboBox(nachweise);
    m_archivCombo->setObjectName(QStringLiteral("cxComboBoxArchiv"));
    m_archivCombo->setMinimumWidth(260);
    ng->addWidget(m_archivCombo, 0, 1);
    m_insWeb = new QCheckBox(QStringLiteral("Im Internet-Portal veröffentlichen"), nachweise);
    m_insWeb->setObjectName(QStringLiteral("cxCheckBoxInsWeb"));
    ng->addWidget(m_insWeb, 0, 2);
    // Gets its caption in FormShow, with the sum of the three channel counts.
    m_nachweise = new QPushButton(nachweise);
    m_nachweise->setObjectName(QStringLiteral("cxButtonNachweise"));
    ng->addWidget(m_nachweise, 1, 1);
    m_statusNachweise = new QLabel(QStringLiteral("Status: Noch keine Nachweise erstellt"), nachweise);
    m_statusNachweise->setObjectName(QStringLiteral("cxLabelNachweise"));
    ng->addWidget(m_statusNachweise, 1, 2);
    auto* hinweis = new QLabel(QStringLiteral("Hinweis: Nachweise erst erstellen, wenn die Abrechnungen endgültig fertig sind. "), nachweise);
    hinweis->setObjectName(QStringLiteral("cxLabelHinweis"));
    ng->addWidget(hinweis, 2, 0, 1, 3);
    ng->setColumnStretch(2, 1);
    v->addWidget(nachweise);

    auto* bericht = new QGroupBox(QStringLiteral("Vorschau oder anderen Bericht wählen"), this);
    auto* bh = new QHBoxLayout(bericht);
    bh->addWidget(new QLabel(QStringLiteral("Bericht:"), bericht));
    m_bericht = new QLabel(bericht);
    m_bericht->setObjectName(QStringLiteral("cxLabelBericht"));
    m_bericht->setMinimumWidth(240);
    bh->addWidget(m_bericht, 1);
    m_berichtWaehlen = new QPushButton(QStringLiteral("Bericht auswählen"), bericht);
    m_berichtWaehlen->setObjectName(QStringLiteral("cxButtonBerichtWaehlen"));
    m_vorschau = new QPushButton(QStringLiteral("Vorschau"), bericht);
    m_vorschau->setObjectName(QStringLiteral("cxButtonVorschau"));
    bh->addWidget(m_berichtWaehlen);
    bh->addWidget(m_vorschau);
    v->addWidget(bericht);
    v->addStretch();

    auto* leiste = new QStatusBar(this);
    leiste->setObjectName(QStringLiteral("dxStatusBar1"));
    leiste->setSizeGripEnabled(false);
    m_panelEMail = new QLabel(leiste);
    m_panelFax = new QLabel(leiste);
    m_panelDruck = new QLabel(leiste);
    m_panelEMail->setObjectName(QStringLiteral("PanelEMail"));
    m_panelFax->setObjectName(QStringLiteral("PanelFax"));
    m_panelDruck->setObjectName(QStringLiteral("PanelDruck"));
    leiste->addWidget(m_panelEMail);
    leiste->addWidget(m_panelFax);
    leiste->addWidget(m_panelDruck, 1);
    v->addWidget(leiste);

    connect(m_druck, &QPushButton::clicked, this, &TAbrEMailFaxDruckenDlg::cxButtonDruckClick);
    connect(m_email, &QPushButton::clicked, this, &TAbrEMailFaxDruckenDlg::cxButtonEmailClick);
    connect(m_fax, &QPushButton::clicked, this, &TAbrEMailFaxDruckenDlg::cxButtonFaxClick);
    connect(m_nachweise, &QPushButton::clicked, this, &TAbrEMailFaxDruckenDlg::cxButtonNachweiseClick);
    connect(m_vorschau, &QPushButton::clicked, this, &TAbrEMailFaxDruckenDlg::cxButtonVorschauClick);
    connect(m_berichtWaehlen, &QPushButton::clicked, this, &TAbrEMailFaxDruckenDlg::cxButtonBerichtWaehlenClick);
    // accept ends in done, as reject does, so either way of closing passes through FormClose.
    connect(m_fertig, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_hilfe, &QPushButton::clicked, this, [] { showHelp(506); });
}

QString TAbrEMailFaxDruckenDlg::layoutName() const
{
    return m_bericht->text();
}

void TAbrEMailFaxDruckenDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // ausgabe switches this flag off while it runs, so a show event during output cannot refill
    // the window and replace the layout the user chose.
    if (m_vorbereiten)
        FormShow();
}

void TAbrEMailFaxDruckenDlg::done(int r)
{
    // Runs before the base class ends the dialog, while the folder choice can still be read from
    // the combo box.
    FormClose();
    QDialog::done(r);
}

// Expects the public captions, counts and Berichtstyp to be set already; Berichtstyp is the key
// for both reads at the end.
void TAbrEMailFaxDruckenDlg::FormShow()
{
    m_haus->setText(HausLabel);
    m_titel->setText(NKLabel);
    m_panelEMail->setText(QStringLiteral(" E-Mail: ") + QString::number(AnzEMail));
    m_panelFax->setText(QStringLiteral(" Fax: ") + QString::number(AnzFax));
    m_panelDruck->setText(QStringLiteral(" Druck: ") + QString::number(AnzDrucken));
    // A channel without recipients cannot be started. The evidence button has no such condition.
    m_email->setEnabled(AnzEMail > 0);
    m_fax->setEnabled(AnzFax > 0);
    m_druck->setEnabled(AnzDrucken > 0);
    // Vars may be null here, and the wording then falls back to the settlement.
    const QString wort = Vars && Vars->AbrAuswArt == 11 ? QStringLiteral("Auswertung") : QStringLiteral("Abrechnung");
    m_email->setText(wort + QStringLiteral(" per E-Mail senden (") + QString::number(AnzEMail) + u')');
    m_fax->setText(wort + QStringLiteral(" per Fax senden (") + QString::number(AnzFax) + u')');
    m_druck->setText(wort + QStringLiteral(" drucken (") + QString::number(AnzDrucken) + u')');
    // Evidence covers all channels together: 12 printed, 5 by e-mail and 1 by fax give "(18)".
    m_nachweise->setText(QStringLiteral("Nachweise erstellen (") + QString::number(AnzDrucken + AnzEMail + AnzFax) + u')');
    layoutLesen();
    archiveLesen();
}

// Finds the layout to start with. A stored default of -1 takes the first layout of the type,
// another number is looked up directly, and without a database connection nothing is chosen.
void TAbrEMailFaxDruckenDlg::layoutLesen()
{
    const IniFile ini(TVars::DomvIniFileName());
    const int vorein = report::ReportStore::readDefault(ini, Berichtstyp);
    report::ReportStore store(m_abr.berichtsDatenbank());
    std::optional<report::ReportEntry> e;
    if (!m_abr.berichtsDatenbank().isConnected()) {
        // no layouts to choose from
    } else if (vorein == -1) {
        const auto liste = store.list(Berichtstyp);
        if (!liste.empty())
            e = liste.front();
    } else {
        e = store.entry(vorein);
    }
    // 0 stands for no layout; the preview tests for it and asks the user to choose one first.
    m_layoutNr = e ? e->nr : 0;
    m_bericht->setText(e ? e->name : QString());
}

// Fills the combo box and m_archiv in step, so that an index in one is valid in the other.
// Whatever is added to or skipped in one has to be treated the same way in the other.
void TAbrEMailFaxDruckenDlg::archiveLesen()
{
    const IniFile ini(TVars::DomvIniFileName());
    // The stored value is a position in the list, not a folder number; the default 0 is the
    // placeholder.
    const int index = ini.readInteger(kArchiv, Berichtstyp, 0);
    m_archivCombo->clear();
    m_archiv.clear();
    m_archivCombo->addItem(kBitteAuswaehlen);
    m_archiv << 0;
    // Folders only: numbers that are multiples of 10000 are the main groups.
    Query q(m_db, QStringLiteral("select NR, BEZ from ARCHIV_TREE order by BEZ"));
    q.exec();
    while (q.next()) {
        const int nr = q.value(0).toInt();
        // For example, 30000 is left out and 30001 is offered.
        if (nr % 10000 == 0)
            continue;
        m_archivCombo->addItem(q.value(1).toString().trimmed());
        m_archiv << nr;
    }
    // A position outside the present list is ignored, which leaves the placeholder selected.
    if (index >= 0 && index < m_archivCombo->count())
        m_archivCombo->setCurrentIndex(index);
}

// Forgetting the paths makes the next showing produce its PDFs anew. The files themselves are not
// touched here.
void TAbrEMailFaxDruckenDlg::FormClose()
{
    m_emailEmpfaenger.clear();
    m_emailAnhaenge.clear();
    m_faxEmpfaenger.clear();
    m_faxAnhaenge.clear();
    IniFile ini(TVars::DomvIniFileName());
    ini.writeInteger(kArchiv, Berichtstyp, m_archivCombo->currentIndex());
}

// Common way to the output for all channels; returns the number of pieces put out. The archive
// argument is a folder number for evidence, and the other steps pass -1.
int TAbrEMailFaxDruckenDlg::ausgabe(int kanal, bool portal, int archiv)
{
    const int art = Vars ? Vars->AbrAuswArt : 0;
    // The window stays (hiding a modal window would end it) but takes no clicks
    // while the progress window runs.
    struct Sperre {
        TAbrEMailFaxDruckenDlg& d;
        explicit Sperre(TAbrEMailFaxDruckenDlg& dlg)
            : d(dlg)
        {
            // The flag goes down before the output starts and comes back in the destructor, so
            // each of the returns below leaves the window usable again.
            d.m_vorbereiten = false;
            d.setEnabled(false);
        }
        ~Sperre()
        {
            d.setEnabled(true);
            d.m_vorbereiten = true;
        }
    } sperre(*this);
    // Kinds 10 and 11 have their own producers; every other kind, including the 200 set for the
    // household-services certificates, ends in PrintSettlements.
    if (art == 10)
        return m_abr.PrintHeatingSettlements(kanal, m_layoutNr, portal, archiv);
    if (art == 11)
        return Heizkostenschnittstelle::verbrauchsanalyseAusgabe()(kanal, m_layoutNr, portal, archiv);
    return m_abr.PrintSettlements(kanal, m_layoutNr, portal, archiv);
}

// Green marks a step that put out at least one piece. With 0 the text changes but the colour stays
// as it was.
void TAbrEMailFaxDruckenDlg::status(QLabel* label, const QString& text, int n)
{
    label->setText(text);
    if (n > 0)
        label->setStyleSheet(QStringLiteral("color: green;"));
}

void TAbrEMailFaxDruckenDlg::cxButtonDruckClick()
{
    const int n = ausgabe(Abrechnungsausgabe::Druck, false, -1);
    // With nothing printed, the earlier status stays, so a cancelled repeat does not wipe out the
    // count of a successful run.
    if (n > 0)
        status(m_statusDruck, QStringLiteral("Status: ") + QString::number(n) + QStringLiteral(" gedruckt."), n);
}

void TAbrEMailFaxDruckenDlg::cxButtonEmailClick()
{
    senden(Abrechnungsausgabe::EMail);
}

void TAbrEMailFaxDruckenDlg::cxButtonFaxClick()
{
    senden(Abrechnungsausgabe::Fax);
}

// Makes sure the PDFs of the channel exist, then gives them to the send hook.
void TAbrEMailFaxDruckenDlg::senden(int kanal)
{
    const bool fax = kanal == Abrechnungsausgabe::Fax;
    report::CorrespondenceHooks& hooks = report::correspondenceHooks();
    // The check applies only if a hook for it is installed; without one the fax step goes on.
    if (fax && hooks.faxAvailable && !hooks.faxAvailable()) {
        MsgDlg(QStringLiteral("Faxen nicht möglich. In den Verwalter-Stammdaten wurde noch kein Fax-Server konfiguriert."),
               MsgKind::Information);
        return;
    }
    // References to the members, so that what is filled in below is still there at the next click.
    QStringList& empfaenger = fax ? m_faxEmpfaenger : m_emailEmpfaenger;
    QStringList& anhaenge = fax ? m_faxAnhaenge : m_emailAnhaenge;
    // The PDFs are made at the first click of a showing, and again when a send deleted them.
    bool vorhanden = !anhaenge.isEmpty();
    // One missing file is enough to have the whole set made again, which keeps recipients and
    // attachments from the same output.
    for (const QString& f : std::as_const(anhaenge))
        vorhanden = vorhanden && QFile::exists(f);
    if (!vorhanden) {
        empfaenger.clear();
        anhaenge.clear();
        // letzteAusgabe holds just the latest output of whatever channel, so it must be copied
        // right after the call, before another step replaces it.
        if (ausgabe(kanal, false, -1) > 0) {
            empfaenger = m_abr.letzteAusgabe().empfaenger;
            anhaenge = m_abr.letzteAusgabe().anhaenge;
        }
    }
    // Nothing was put out, so there is nothing to send and no message from here.
    if (anhaenge.isEmpty())
        return;
    // Without a send hook the PDFs are the result: they stay on disk, the message names them, and
    // a second click finds them and makes no new ones.
    if (!hooks.sendAbrechnungen) {
        MsgDlg(nichtEingerichtet(kanal, anhaenge), MsgKind::Information);
        return;
    }
    report::AbrechnungsVersand versand;
    versand.channel = kanal;
    versand.empfaenger = empfaenger;
    versand.anhaenge = anhaenge;
    versand.titel = (fax ? QStringLiteral("Fax ") : QStringLiteral("E-Mail ")) + NKLabel;
    versand.onr = Vars ? Vars->AktONR : 0;
    // The hook reports through this how many were sent; the status text and its singular or plural
    // form follow from it.
    int n = 0;
    const bool ok = hooks.sendAbrechnungen(versand, n);
    if (ok) {
        const QString text = fax ? (n == 1 ? QStringLiteral(" Fax gesendet.") : QStringLiteral(" Faxe gesendet."))
                                 : (n == 1 ? QStringLiteral(" E-Mail gesendet.") : QStringLiteral(" E-Mails gesendet."));
        status(fax ? m_statusFax : m_statusEMail, QStringLiteral("Status: ") + QString::number(n) + text, n);
    }
    // The hook has to be finished with the files when it returns, because they are deleted here.
    // Their paths stay in the list, and the existence check above then has them made again at the
    // next click.
    for (const QString& f : std::as_const(anhaenge))
        if (QFile::exists(f))
            QFile::remove(f);
}

void TAbrEMailFaxDruckenDlg::cxButtonNachweiseClick()
{
    const int i = m_archivCombo->currentIndex();
    // Index 0 is the placeholder and -1 means no selection. The upper bound protects the access to
    // m_archiv below.
    if (i <= 0 || i >= m_archiv.size()) {
        MsgDlg(QStringLiteral("Bitte zuerst ein Ordner auswählen."), MsgKind::Information);
        return;
    }
    // The combo index leads to the folder number: with m_archiv holding 0, 10001, 20003, index 2
    // files the evidence under 20003. This is the one step that can ask for publication in the
    // portal.
    const int n = ausgabe(Abrechnungsausgabe::Nachweis, m_insWeb->isChecked(), m_archiv.at(i));
    if (n > 0)
        m_statusNachweise->setText(QStringLiteral("Status: ") + QString::number(n) + QStringLiteral(" Nachweis(e) erstellt"));
}

void TAbrEMailFaxDruckenDlg::cxButtonVorschauClick()
{
    const int art = Vars ? Vars->AbrAuswArt : 0;
    // These kinds are previewed by the heating-cost interface, which gets the layout number
    // without the lookup below.
    if (art == 10 || art == 11) {
        Heizkostenschnittstelle::vorschau()(art, m_layoutNr);
        return;
    }
    // The layout is read again to make sure there is an entry for the number and to get its name
    // for the preview.
    std::optional<report::ReportEntry> e;
    if (m_layoutNr > 0 && m_abr.berichtsDatenbank().isConnected())
        e = report::ReportStore(m_abr.berichtsDatenbank()).entry(m_layoutNr);
    if (!e) {
        MsgDlg(QStringLiteral("Bitte zuerst \"Bericht auswählen\" klicken."), MsgKind::Information);
        return;
    }
    // A function set from outside takes the place of the settlement dialog's own preview.
    if (vorschau)
        vorschau(m_layoutNr, e->name);
    else
        m_abr.Vorschau(m_layoutNr, e->name);
}

void TAbrEMailFaxDruckenDlg::cxButtonBerichtWaehlenClick()
{
    const int art = Vars ? Vars->AbrAuswArt : 0;
    // The choosers work on local copies that start from the current layout. Cancelling returns
    // before the members are set, so number and displayed name always change together.
    int nr = m_layoutNr;
    QString name;
    if (art == 10 || art == 11) {
        if (!Heizkostenschnittstelle::berichtWaehlen()(art, nr, name))
            return;
    } else if (!m_abr.BerichtWaehlen(Berichtstyp, nr, name)) {
        return;
    }
    // From here on the output steps and the preview use this layout. The choice is not written to
    // the INI file here, so the next FormShow starts from the stored default again.
    m_layoutNr = nr;
    m_bericht->setText(name);
}

}
