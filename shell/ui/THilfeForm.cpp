/*
 * Builds one help form for two uses, a modal information window and a page embedded in a host
 * panel. Both constructors run aufbauen, which makes all controls, and then hide the part their
 * use does not need. The paths, the version and the update-check settings are filled in by
 * Anzeigen on showing, not on building. The destructor writes the settings back, but only after
 * Anzeigen has read them. Clicks in the navigation bar are dispatched by an action and a value
 * stored in the item.
 */
#include "shell/ui/THilfeForm.h"
#include "core/AppPaths.h"
#include "core/AppStyles.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/ui/PageRegistry.h"
#include "core/ui/ThemeIcon.h"
#include "core/ui/UmbruchLabel.h"
#include "shell/HilfeLinks.h"
#include "shell/Hilfethemen.h"
#include "shell/Informationsseite.h"
#include "shell/Webpruefung.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>


namespace domv {

namespace {

// Stored as a number in an item's kAktionRolle. Thema is 0, which is also what toInt gives for an
// item without an action, so navigationGeklickt has to test isValid first.
enum Aktion { Thema, Handbuch, Video };
constexpr int kAktionRolle = Qt::UserRole;
// The value's type follows the action: a context number for Thema, a string for Handbuch and
// Video.
constexpr int kWertRolle = Qt::UserRole + 1;

QLabel* label(QWidget* parent, const char* name, const QString& text)
{
    auto* l = new UmbruchLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

// The folders are what a user copies for support; the other labels stay plain,
// since a selectable label lays out and paints through a text document, several
// times the cost of the page's other controls.
QLabel* pfadLabel(QWidget* parent, const char* name, const QString& text)
{
    QLabel* l = label(parent, name, text);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

QPushButton* knopf(QWidget* parent, const char* name, const QString& text, const char* icon = nullptr)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    if (icon)
        b->setIcon(themeIcon(QString::fromLatin1(icon)));
    return b;
}

} // namespace

// No parent control has to be prepared here, so the controls are made first and the form is
// adjusted afterwards. The members are null until aufbauen has run, so hiding the bar cannot come
// earlier.
THilfeForm::THilfeForm(QWidget* owner)
    : QDialog(owner)
{
    aufbauen();
    setModal(true);
    // aufbauen makes the navigation bar for both uses; here it is filled but not shown.
    m_navigation->hide();
    setMinimumSize(560, 420);
}

THilfeForm::THilfeForm(QWidget* owner, QWidget* host)
    : QDialog(owner)
{
    Eingebettet = true;
    // In the host before its controls are made: moved there afterwards, every
    // control would take the host's font and palette anew.
    embedInto(this, host);
    aufbauen();
    // The page has no window of its own to close, so the button is made as in the stand-alone form
    // and then hidden.
    m_schliessen->hide();
}

// Writes the two update-check settings from the controls to the INI file. This does not depend on
// how the window was left: closing with Esc saves a change just as the close button does.
THilfeForm::~THilfeForm()
{
    // Only settings that were shown are written back: a window never shown would
    // overwrite them with the controls' defaults.
    if (!m_einstellungenGelesen)
        return;
    IniFile ini(TVars::DomvIniFileName());
    Informationsseite::Websuche w;
    w.automatisch = m_websuche->isChecked();
    // A number of days set outside the window (no item of the combo) stays unless changed.
    w.wieOft = m_wieOft->currentIndex() >= 0 ? m_wieOft->currentIndex() : m_wieOftGelesen;
    w.schreiben(ini);
}

// The dialog lives on the stack, so its destructor, and with it the writing of the settings, has
// run by the time the caller gets the result.
int THilfeForm::InfoZeigen(QWidget* owner)
{
    THilfeForm dlg(owner);
    return dlg.exec();
}

// Makes all controls and connections once for both constructors. Texts set here for paths and
// version are placeholders that Anzeigen replaces; no settings are read yet.
void THilfeForm::aufbauen()
{
    setObjectName(QStringLiteral("HilfeForm"));
    setWindowTitle(QStringLiteral("Hilfe"));
    // The look before the controls, which take it as they are made.
    TVars::ApplyVistaLook(this);
    auto* haupt = new QHBoxLayout(this);

    m_navigation = new QTreeWidget(this);
    m_navigation->setObjectName(QStringLiteral("dxNavBar1"));
    m_navigation->setHeaderHidden(true);
    m_navigation->setRootIsDecorated(false);
    m_navigation->setFixedWidth(250);
    navigationAufbauen();
    haupt->addWidget(m_navigation);

    auto* rechts = new QVBoxLayout;
    auto* kopf = new QHBoxLayout;
    m_logo = new QLabel(this);
    m_logo->setObjectName(QStringLiteral("Image1"));
    // Falls back in steps: the theme's icon, then the application's window icon, and with neither
    // the label is hidden so that it takes no room beside the title.
    QIcon logo = themeIcon(QStringLiteral("help-about"));
    if (logo.isNull())
        logo = QApplication::windowIcon();
    if (logo.isNull())
        m_logo->hide();
    else
        m_logo->setPixmap(logo.pixmap(64, 64));
    kopf->addWidget(m_logo);
    auto* titel = new QVBoxLayout;
    m_produkt = label(this, "LabelProdukt", ProgrammTitel);
    // Scales the label's own font, so the title follows the size in use: 10 pt becomes 16 pt.
    QFont gross = m_produkt->font();
    gross.setPointSizeF(gross.pointSizeF() * 1.6);
    gross.setBold(true);
    m_produkt->setFont(gross);
    m_version = label(this, "VersionLabel", QStringLiteral("Hausverwaltungs Software"));
    // WindowText is the palette role a label draws its text with; the other roles keep their
    // colours.
    const QColor farbe = appStyle(AnwendungsStil).headingFont;
    for (QLabel* l : {m_produkt, m_version}) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, farbe);
        l->setPalette(p);
    }
    titel->addWidget(m_produkt);
    titel->addWidget(m_version);
    kopf->addLayout(titel, 1);
    rechts->addLayout(kopf);

    m_seiten = new QTabWidget(this);
    m_seiten->setObjectName(QStringLiteral("cxPageControl1"));
    auto* info = new QWidget(m_seiten);
    info->setObjectName(QStringLiteral("cxTabSheetInfo"));
    // The first tab shows as it is added: added empty, its layout is worked out
    // once, when the form shows, instead of also now.
    m_seiten->addTab(info, QStringLiteral("Informationen"));
    auto* il = new QVBoxLayout(info);
    auto* ort = new QGroupBox(QStringLiteral(" Domvira ist installiert in:"), info);
    ort->setObjectName(QStringLiteral("GroupBoxInstallation"));
    auto* ol = new QVBoxLayout(ort);
    // Stays empty until Anzeigen fills it, while the labels below start with their captions.
    m_installiert = pfadLabel(ort, "LabelInstallPfad", {});
    m_datenbank = pfadLabel(ort, "LabelDatenbank", QStringLiteral("Datenbank: "));
    m_lokaleDaten = pfadLabel(ort, "LabelLokaleDaten", QStringLiteral("Lokale Daten: "));
    m_nachweise = pfadLabel(ort, "LabelNachweise", QStringLiteral("Nachweisdokumente: "));
    m_programmDatum = label(ort, "LabelProgrammDatum", QStringLiteral("Programmversion vom"));
    for (QLabel* l : {m_installiert, m_datenbank, m_lokaleDaten, m_nachweise, m_programmDatum})
        ol->addWidget(l);
    il->addWidget(ort);

    auto* update = new QGroupBox(QStringLiteral(" Programmaktualisierung"), info);
    update->setObjectName(QStringLiteral("GroupBoxUpdate"));
    auto* ul = new QVBoxLayout(update);
    m_websuche = new QCheckBox(QStringLiteral("Automatisch nach Updates suchen"), update);
    m_websuche->setObjectName(QStringLiteral("cxCheckBoxWebsuche"));
    m_wieOft = new QComboBox(update);
    m_wieOft->setObjectName(QStringLiteral("cxComboBoxWieOft"));
    // The position in this list is the stored value: 0 for daily, 1 for weekly, 2 for 14 days and
    // 3 for 30 days. Reordering or inserting items would change the meaning of settings already
    // saved.
    m_wieOft->addItems({QStringLiteral("Täglich "), QStringLiteral("Jede Woche"), QStringLiteral("Alle 14 Tage"),
                        QStringLiteral("Alle 30 Tage")});
    auto* zeile = new QHBoxLayout;
    zeile->addWidget(m_websuche);
    zeile->addWidget(m_wieOft);
    zeile->addStretch();
    ul->addLayout(zeile);
    auto* knoepfe = new QHBoxLayout;
    m_service = knopf(update, "cxButtonService", QStringLiteral("&Im Internet aktualisieren"), "software-update-available");
    m_modulInfo = knopf(update, "cxButtonModulInfo", QStringLiteral("Module Info"), "help-browser");
    knoepfe->addWidget(m_service);
    knoepfe->addWidget(m_modulInfo);
    knoepfe->addStretch();
    ul->addLayout(knoepfe);
    il->addWidget(update);
    il->addStretch();

    auto* module = new QWidget(m_seiten);
    module->setObjectName(QStringLiteral("cxTabSheetModule"));
    auto* ml = new QVBoxLayout(module);
    auto* text = label(module, "LabelModule",
                       QStringLiteral("Domvira besteht aus der Hausverwaltung mit Buchhaltung, Abrechnungen und Listen und den "
                                      "Modulen für Banking, Berichtsdesigner, DATEV-Export und Datenaustausch. Was die Module "
                                      "leisten und wie sie eingerichtet werden, beschreibt die Hilfe zu den Modulen."));
    ml->addWidget(text);
    m_modulInfo2 = knopf(module, "cxButtonModulInfo2", QStringLiteral("Module Info"), "help-browser");
    auto* mk = new QHBoxLayout;
    mk->addWidget(m_modulInfo2);
    mk->addStretch();
    ml->addLayout(mk);
    ml->addStretch();
    m_seiten->addTab(module, QStringLiteral("Module"));
    rechts->addWidget(m_seiten, 1);

    // Ends the modal loop through accept; InfoZeigen passes the result on.
    m_schliessen = knopf(this, "cxButtonSchliessen", QStringLiteral("Fenster schließen"), "window-close");
    auto* unten = new QHBoxLayout;
    unten->addStretch();
    unten->addWidget(m_schliessen);
    rechts->addLayout(unten);
    haupt->addLayout(rechts, 1);

    connect(m_navigation, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* it) { navigationGeklickt(it); });
    connect(m_navigation, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem* it) { navigationGeklickt(it); });
    connect(m_modulInfo, &QPushButton::clicked, this, [] { showHelp(Hilfethemen::kModule); });
    connect(m_modulInfo2, &QPushButton::clicked, this, [] { showHelp(Hilfethemen::kModule); });
    connect(m_service, &QPushButton::clicked, this, &THilfeForm::ServiceClick);
    connect(m_schliessen, &QPushButton::clicked, this, &QDialog::accept);
}

// Fills the bar with three headings and their entries. A new entry needs only an eintrag call with
// an action and a value of the type that action reads.
void THilfeForm::navigationAufbauen()
{
    auto gruppe = [this](const QString& caption) {
        auto* g = new QTreeWidgetItem(m_navigation, {caption});
        QFont f = g->font(0);
        f.setBold(true);
        g->setFont(0, f);
        // Without the selectable flag a heading cannot be picked. It must stay enabled, since a
        // disabled tree item disables its children as well.
        g->setFlags(Qt::ItemIsEnabled);
        return g;
    };
    // Stores what a click needs in the item itself, so navigationGeklickt does not depend on
    // captions or on the order of the entries.
    auto eintrag = [](QTreeWidgetItem* g, const QString& caption, Aktion a, const QVariant& wert) {
        auto* it = new QTreeWidgetItem(g, {caption});
        it->setData(0, kAktionRolle, a);
        it->setData(0, kWertRolle, wert);
    };
    QTreeWidgetItem* tutorial = gruppe(QStringLiteral("Lernprogramm/Tutorial"));
    // The last argument is the help context passed to showHelp; a click on this entry asks for
    // topic 505.
    eintrag(tutorial, QStringLiteral("Oberfläche bedienen"), Thema, 505);
    eintrag(tutorial, QStringLiteral("Erste Schritte"), Thema, 76);
    eintrag(tutorial, QStringLiteral("Häufige Buchungsfälle"), Thema, 78);
    eintrag(tutorial, QStringLiteral("Besondere Umlageverfahren"), Thema, 79);
    eintrag(tutorial, QStringLiteral("Buchhaltung in Domvira"), Thema, 441);
    eintrag(tutorial, QStringLiteral("EMail und Fax konfigurieren"), Thema, 500);
    QTreeWidgetItem* handbuecher = gruppe(QStringLiteral("Handbücher (PDF)"));
    // Manuals are given as relative paths; finding and opening the file is left to
    // HilfeLinks::handbuchOeffnen.
    eintrag(handbuecher, QStringLiteral("Schnellstart-Handbuch"), Handbuch, QStringLiteral("handbuch/domviraschnellstart.pdf"));
    eintrag(handbuecher, QStringLiteral("Neuheiten in Version 2011"), Handbuch, QStringLiteral("handbuch/wasistneu.pdf"));
    eintrag(handbuecher, QStringLiteral("Onlinehilfe als Handbuch"), Handbuch,
            QStringLiteral("handbuch/hilfe_im_handbuchformat.pdf"));
    QTreeWidgetItem* videos = gruppe(QStringLiteral("Videos im Internet"));
    // The page's path is looked up once, while the bar is built, and kept in the item.
    eintrag(videos, QStringLiteral("Video Überblick Domvira"), Video, HilfeLinks::pfad(QStringLiteral("VideoUeberblick")));
    // Has to follow the entries, because it expands only the items present at the time of the
    // call.
    m_navigation->expandAll();
}

// Carries out the action of the clicked entry; the value is read as a number or a string according
// to that action.
void THilfeForm::navigationGeklickt(QTreeWidgetItem* item)
{
    // Headings carry no action. Without this test their empty data would read as 0, the value of
    // Thema, and a click on a heading would ask for help topic 0.
    if (!item || !item->data(0, kAktionRolle).isValid())
        return;
    const QVariant wert = item->data(0, kWertRolle);
    switch (item->data(0, kAktionRolle).toInt()) {
    case Thema:
        showHelp(wert.toInt());
        break;
    case Handbuch:
        HilfeLinks::handbuchOeffnen(wert.toString());
        break;
    case Video:
        HilfeLinks::seiteOeffnen(wert.toString());
        break;
    default:
        break;
    }
}

// The values are fetched on each showing, so paths that changed since the form was built appear
// correctly.
void THilfeForm::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    Anzeigen();
}

// Fills the page from the program's globals and the INI file. It can run repeatedly, since it
// replaces whole texts and adds no controls.
void THilfeForm::Anzeigen()
{
    m_version->setText(Informationsseite::versionText());
    m_produkt->setText(ProgrammTitel);
    // Without Vars, or with an empty BasisPfad, the program's own folder is shown. The database
    // path and the program date below likewise get an empty value when Vars is null.
    const QString basis = Vars && !Vars->BasisPfad.isEmpty() ? Vars->BasisPfad : AppPaths::programFolder();
    m_installiert->setText(Informationsseite::installationsordner(basis));
    m_datenbank->setText(Informationsseite::datenbank(Vars ? Vars->DatenbankPfad : QString()));
    m_lokaleDaten->setText(Informationsseite::lokaleDaten(
        UserDatenPfad, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)));
    m_nachweise->setText(Informationsseite::nachweise(NachweisPfad));
    const QString datum = Informationsseite::programmDatum(Vars ? Vars->ProgrammDatum : QDateTime());
    // With no date text the label keeps what it shows, at first the caption from aufbauen.
    if (!datum.isEmpty())
        m_programmDatum->setText(datum);
    const Informationsseite::Websuche w = Informationsseite::Websuche::lesen(IniFile(TVars::DomvIniFileName()));
    m_websuche->setChecked(w.automatisch);
    // Keeps the value as read for the destructor, in case the combo cannot show it. With 7 in the
    // file no item is selected and 7 is written back; if the user then picks "Alle 14 Tage", 2 is
    // written.
    m_wieOftGelesen = w.wieOft;
    // Valid positions run from 0 to count - 1, here 0 to 3. Any other value selects nothing, and
    // the destructor recognises that by the index -1.
    m_wieOft->setCurrentIndex(w.wieOft >= 0 && w.wieOft < m_wieOft->count() ? w.wieOft : -1);
    // Set last, when both controls hold the values read; from here on the destructor may write
    // them.
    m_einstellungenGelesen = true;
}

void THilfeForm::ServiceClick()
{
    Webpruefung::aufAnfrage();
}

}
