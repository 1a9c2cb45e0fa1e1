/*
 * Runs backup and restore for three kinds of archive and shows the history of earlier backups,
 * either as a modal dialog or embedded in a host widget. Choosing a kind drives the rest:
 * ArtSetzen sets folder and texts and reloads the history for that kind. A run collects its
 * callbacks in umgebung(), hands them to a Datensicherung object and shows progress on the page
 * named by SicherungsSeite. While it lasts, m_laeuft and an input lock keep a second run or a
 * close away. The history rows live in Main_DM, outlive the form and must be unhooked before it
 * goes. A separate import page is driven from outside through the methods at the end.
 */
#include "core/ui/TSonstigesForm.h"
#include "core/ui/UmbruchLabel.h"
#include "core/CommandRegistry.h"
#include "core/Datensicherung.h"
#include "core/HauptfensterDienste.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/datamod/TDM_2.h"
#include "core/datamod/TMain_DM.h"
#include "core/db/UnitOfWork.h"
#include "core/ui/DialogParts.h"
#include "core/ui/PageRegistry.h"

#include <QApplication>
#include <QButtonGroup>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace domv {

// Set in aufbauen, so the form built last holds it; null once that form is destroyed.
TSonstigesForm* SonstigesForm = nullptr;

namespace {

const int kHilfe = 488;
const char* const kArtNamen[3] = {"Datensicherung", "Berichtesicherung", "Nachweis-Dokumentensicherung"};

// The history grid: the kind as an image, the moment with seconds.
class HistorieModell : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    // Stays -1, which matches no cell, until HistorieLaden has looked up the column of DATEN.
    int datenSpalte = -1;
    QVariant data(const QModelIndex& index, int role) const override
    {
        // The kind is read from the underlying number and becomes an icon; a number that is
        // neither Berichte nor Nachweise gets the drive icon. The display text is emptied, or the
        // bare number would stand beside the image.
        if (index.column() == datenSpalte) {
            if (role == Qt::DecorationRole) {
                const int art = QIdentityProxyModel::data(index, Qt::EditRole).toInt();
                const QStyle::StandardPixmap bild = art == Datensicherung::Berichte ? QStyle::SP_FileDialogDetailedView
                    : art == Datensicherung::Nachweise                              ? QStyle::SP_DirIcon
                                                                                    : QStyle::SP_DriveHDIcon;
                return QApplication::style()->standardIcon(bild);
            }
            if (role == Qt::DisplayRole)
                return QVariant();
        }
        return QIdentityProxyModel::data(index, role);
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        // Descriptions are changed through beschreibungAendern, which commits them; typing
        // straight into a cell must stay impossible whatever the dataset allows.
        return QIdentityProxyModel::flags(index) & ~Qt::ItemIsEditable;
    }
};

// While a run waits for gbak or the archive, the windows take no input (a
// click could close the page or the databases' users): only the messages the
// run itself shows are answered.
class EingabeSperre : public QObject {
public:
    // The lock lasts as long as the object: as a local variable of the guarded run it is lifted on
    // each way out, an exception included.
    explicit EingabeSperre(QWidget* form)
        : m_form(form)
    {
        qApp->installEventFilter(this);
    }
    ~EingabeSperre() override { qApp->removeEventFilter(this); }

protected:
    // Returning true swallows the event. The types listed are user input and closing; whatever
    // else arrives, such as painting and timers, passes, so the progress display keeps working.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Wheel:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
        case QEvent::Close:
            break;
        default:
            return false;
        }
        auto* w = qobject_cast<QWidget*>(o);
        // A shortcut goes to its QShortcut or QAction: the window it belongs to decides.
        if (!w && e->type() == QEvent::Shortcut)
            w = qobject_cast<QWidget*>(o->parent());
        // Input that reaches an object other than a widget, such as the native window, passes here
        // and is judged again when it arrives at the widget. A shortcut gets no such second look,
        // so one without an owning widget is swallowed.
        if (!w)
            return e->type() == QEvent::Shortcut;
        QWidget* modal = QApplication::activeModalWidget();
        // Only a modal window other than the form's own gets input, and only for itself and its
        // children. When the form itself is the active modal dialog, it stays locked; a message
        // box opened over it can be answered.
        if (modal && modal != m_form->window() && (w == modal || modal->isAncestorOf(w)))
            return false;
        return true;
    }

private:
    QPointer<QWidget> m_form;
};

QLabel* ueberschrift(QWidget* parent, const QString& name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    QFont f = l->font();
    // Scaled from the label's own font, so it follows the system setting: 10 points become 14.
    f.setPointSizeF(f.pointSizeF() * 1.4);
    f.setBold(true);
    l->setFont(f);
    return l;
}

QLabel* text(QWidget* parent, const QString& name)
{
    auto* l = new UmbruchLabel({}, parent);
    l->setObjectName(name);
    return l;
}

QString ordnerText(const QString& ordner)
{
    return QDir::toNativeSeparators(ordner);
}

// A path in one line; a long one is cut at the window's edge and shown whole as its hint.
QLabel* pfadFeld(QWidget* parent, const QString& name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setFrameShape(QFrame::StyledPanel);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Ignoring the width hint keeps a long path from forcing the window wider; the minimum below
    // still leaves 200 pixels to read.
    l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    l->setMinimumWidth(200);
    return l;
}

QPushButton* auswahlKnopf(QWidget* parent, const QString& name, const QString& hinweis)
{
    auto* b = new QPushButton(QStringLiteral("..."), parent);
    b->setObjectName(name);
    b->setToolTip(hinweis);
    // Measured with four dots for a caption of three, plus 16 pixels for the frame, so the button
    // stays narrow but follows the font. If the four dots take 12 pixels, it is 28 wide.
    b->setFixedWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 16);
    return b;
}
}

// The window variant. The title set here is a general one, which modusSetzen replaces when the
// form is opened for a certain task.
TSonstigesForm::TSonstigesForm(QWidget* owner)
    : QDialog(owner)
{
    aufbauen();
    setWindowTitle(QStringLiteral("Sonstiges"));
    setModal(true);
}

// The embedded variant. Its back buttons are hidden because there is no dialog to leave, and
// Eingebettet later keeps a finished run from closing the form.
TSonstigesForm::TSonstigesForm(QWidget* owner, QWidget* host)
    : QDialog(owner)
{
    Q_UNUSED(owner);
    Eingebettet = true;
    aufbauen();
    for (QPushButton* b : std::as_const(m_zurueck))
        b->hide();
    embedInto(this, host);
}

TSonstigesForm::~TSonstigesForm()
{
    // Cleared only if it still points here: a form built later may have taken it over.
    if (SonstigesForm == this)
        SonstigesForm = nullptr;
    // The grid and its proxy go before the history closes, which outlives the
    // form: deleted, they leave the list as they are; unhooking them one by one
    // first would lay out an empty grid that is about to go.
    delete m_historie;
    // The hint label is a child of the grid's viewport and was deleted along with the grid, so its
    // pointer is dropped too.
    m_historie = nullptr;
    m_historieText = nullptr;
    delete m_historieModell;
    m_historieModell = nullptr;
    if (Main_DM) {
        // Disconnected before closing: a reset signalled by the closing dataset would otherwise
        // reach historieTextAktualisieren, which uses the grid and label just deleted.
        QObject::disconnect(&Main_DM->ZozeHistoryIBDataSet, nullptr, this, nullptr);
        Main_DM->ZozeHistoryIBDataSet.close();
    }
}

// Called once by each constructor. The order matters: the closing ArtSetzen writes to labels on
// both pages and loads the history, so each of those widgets and the proxy must exist by then.
void TSonstigesForm::aufbauen()
{
    SonstigesForm = this;
    setObjectName(QStringLiteral("SonstigesForm"));
    DialogParts::helpKey(this, kHilfe);
    auto* haupt = new QVBoxLayout(this);

    auto* oben = new QHBoxLayout;
    auto* artBox = new QGroupBox(QStringLiteral("Art der Sicherung"), this);
    artBox->setObjectName(QStringLiteral("GroupBoxArt"));
    artBox->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    auto* artLayout = new QVBoxLayout(artBox);
    m_arten = new QButtonGroup(this);
    const char* const radioNamen[3] = {"RadioButtonDaten", "RadioButtonBerichte", "RadioButtonNachweise"};
    // The loop index is the button id, which ArtSetzen takes as the kind. Names, buttons and the
    // kinds in Datensicherung must therefore keep the same order.
    for (int i = 0; i < 3; ++i) {
        m_radio[i] = new QRadioButton(QString::fromUtf8(kArtNamen[i]), artBox);
        m_radio[i]->setObjectName(QString::fromLatin1(radioNamen[i]));
        m_arten->addButton(m_radio[i], i);
        artLayout->addWidget(m_radio[i]);
    }
    artLayout->addStretch();
    m_radio[0]->setChecked(true);
    // idClicked comes only from a click by the user. Code that checks a radio button itself has to
    // call ArtSetzen as well, as modusSetzen does.
    connect(m_arten, &QButtonGroup::idClicked, this, [this](int id) { ArtSetzen(id); });
    oben->addWidget(artBox);

    m_seiten = new QTabWidget(this);
    m_seiten->setObjectName(QStringLiteral("cxPageControlSonstiges"));
    oben->addWidget(m_seiten, 1);
    haupt->addLayout(oben);

    // Builds the lower part that both run pages share. The pointers come in by reference, so the
    // new widgets land in the members of the page concerned, and the suffix keeps their object
    // names apart.
    const auto laufZeile = [this](QWidget* seite, QVBoxLayout* l, QPushButton* start, QLabel*& status, QLabel*& datei,
                                  QProgressBar*& balken, const QString& suffix) {
        status = text(seite, QStringLiteral("LabelStatus") + suffix);
        // Status and start button share one row and take turns: the status callback in umgebung()
        // hides one when it shows the other.
        status->hide();
        datei = text(seite, QStringLiteral("LabelDatei") + suffix);
        balken = new QProgressBar(seite);
        balken->setObjectName(QStringLiteral("ProgressBar") + suffix);
        // The progress callback delivers per cent.
        balken->setRange(0, 100);
        balken->hide();
        auto* zurueck = new QPushButton(QStringLiteral("&Zurück"), seite);
        zurueck->setObjectName(QStringLiteral("ZurueckButton") + suffix);
        connect(zurueck, &QPushButton::clicked, this, &TSonstigesForm::reject);
        m_zurueck << zurueck;
        auto* zeile = new QHBoxLayout;
        zeile->addWidget(start);
        zeile->addWidget(status, 1);
        zeile->addStretch();
        zeile->addWidget(zurueck);
        l->addLayout(zeile);
        l->addWidget(datei);
        l->addWidget(balken);
    };

    // Backup page.
    auto* sichern = new QWidget(m_seiten);
    sichern->setObjectName(QStringLiteral("TabSheetSichern"));
    // The first tab shows as it is added: added empty, its layout is worked out
    // once, when the form shows, instead of also now.
    m_seiten->addTab(sichern, QStringLiteral("Datensicherung"));
    auto* sl = new QVBoxLayout(sichern);
    m_ueberschrift = ueberschrift(sichern, QStringLiteral("LabelUeberschrift"));
    m_info = text(sichern, QStringLiteral("LabelInfo"));
    sl->addWidget(m_ueberschrift);
    sl->addWidget(m_info);
    auto* zielZeile = new QHBoxLayout;
    zielZeile->addWidget(new QLabel(QStringLiteral("Zielordner:"), sichern));
    m_ziel = pfadFeld(sichern, QStringLiteral("LabelZiel"));
    zielZeile->addWidget(m_ziel, 1);
    auto* zielButton = auswahlKnopf(sichern, QStringLiteral("ButtonZiel"), QStringLiteral("Zielordner auswählen"));
    connect(zielButton, &QPushButton::clicked, this, &TSonstigesForm::zielordnerWaehlen);
    zielZeile->addWidget(zielButton);
    sl->addLayout(zielZeile);
    auto* beschreibungZeile = new QHBoxLayout;
    beschreibungZeile->addWidget(new QLabel(QStringLiteral("Beschreibung:"), sichern));
    m_beschreibung = new QLineEdit(sichern);
    m_beschreibung->setObjectName(QStringLiteral("EditBeschreibung"));
    m_beschreibung->setMaxLength(30); // BEMERKUNG holds 30 characters
    beschreibungZeile->addWidget(m_beschreibung, 1);
    beschreibungZeile->addWidget(new QLabel(QStringLiteral("(z.B. Jahresabschluß 2009)"), sichern));
    sl->addLayout(beschreibungZeile);
    sl->addStretch();
    m_sichern = new QPushButton(sichern);
    m_sichern->setObjectName(QStringLiteral("SichernBitBtn"));
    m_sichern->setDefault(true);
    connect(m_sichern, &QPushButton::clicked, this, &TSonstigesForm::SichernBitBtnClick);
    laufZeile(sichern, sl, m_sichern, m_statusSichern, m_dateiSichern, m_fortschrittSichern, QStringLiteral("Sichern"));

    // Restore page.
    auto* restore = new QWidget(m_seiten);
    restore->setObjectName(QStringLiteral("TabSheetRestore"));
    auto* rl = new QVBoxLayout(restore);
    m_ueberschriftRestore = ueberschrift(restore, QStringLiteral("LabelUeberschriftRestore"));
    m_info1 = text(restore, QStringLiteral("LabelInfo1"));
    m_info2 = text(restore, QStringLiteral("LabelInfo2"));
    rl->addWidget(m_ueberschriftRestore);
    rl->addWidget(m_info1);
    rl->addWidget(m_info2);
    auto* quelleZeile = new QHBoxLayout;
    quelleZeile->addWidget(new QLabel(QStringLiteral("Sicherung:"), restore));
    m_quelle = pfadFeld(restore, QStringLiteral("LabelQuelle"));
    quelleZeile->addWidget(m_quelle, 1);
    auto* quelleButton = auswahlKnopf(restore, QStringLiteral("ButtonQuelle"), QStringLiteral("Datensicherung auswählen"));
    connect(quelleButton, &QPushButton::clicked, this, [this] { SicherungWaehlen(); });
    quelleZeile->addWidget(quelleButton);
    rl->addLayout(quelleZeile);
    rl->addStretch();
    m_restore = new QPushButton(QStringLiteral("&Wiederherstellung starten"), restore);
    m_restore->setObjectName(QStringLiteral("RestoreBitBtn"));
    connect(m_restore, &QPushButton::clicked, this, &TSonstigesForm::RestoreBitBtnClick);
    laufZeile(restore, rl, m_restore, m_statusRestore, m_dateiRestore, m_fortschrittRestore, QStringLiteral("Restore"));
    m_seiten->addTab(restore, QStringLiteral("Wiederherstellung"));

    // The import of an earlier version shows its progress here.
    auto* import = new QWidget(m_seiten);
    import->setObjectName(QStringLiteral("cxTabSheetImport"));
    auto* il = new QVBoxLayout(import);
    auto* statusImport = text(import, QStringLiteral("StatusLabel"));
    auto* balkenImport = new QProgressBar(import);
    balkenImport->setObjectName(QStringLiteral("cxProgressBarImport"));
    il->addWidget(statusImport);
    il->addWidget(balkenImport);
    il->addStretch();
    m_seiten->addTab(import, QStringLiteral("Datenimport aus früherer Version"));
    // The tabs are addressed by fixed numbers throughout: 0 backup, 1 restore, 2 import. Adding
    // one in between would shift them and break seiteGewechselt, modusSetzen and the import
    // methods.
    m_seiten->setTabVisible(2, false);
    // Connected only after the tabs are in place: the first addTab already changes the current
    // page, and seiteGewechselt needs m_auswahl, which is created further down. The call at the
    // end of this method makes up for it.
    connect(m_seiten, &QTabWidget::currentChanged, this, &TSonstigesForm::seiteGewechselt);

    // History.
    auto* historieBox = new QGroupBox(QStringLiteral("Bisherige Sicherungen"), this);
    historieBox->setObjectName(QStringLiteral("GroupBoxHistorie"));
    auto* hl = new QVBoxLayout(historieBox);
    auto* knoepfe = new QHBoxLayout;
    auto* beschreibung = new QPushButton(QStringLiteral("Beschreibung"), historieBox);
    beschreibung->setObjectName(QStringLiteral("ButtonBeschreibung"));
    beschreibung->setToolTip(QStringLiteral("Beschreibung der markierten Datensicherung ändern"));
    connect(beschreibung, &QPushButton::clicked, this, &TSonstigesForm::beschreibungAendern);
    auto* loeschen = new QPushButton(QStringLiteral("Löschen"), historieBox);
    loeschen->setObjectName(QStringLiteral("ButtonLoeschen"));
    loeschen->setToolTip(QStringLiteral("Markierten Eintrag aus der Liste entfernen (die Datei bleibt erhalten)"));
    connect(loeschen, &QPushButton::clicked, this, &TSonstigesForm::historieLoeschen);
    m_auswahl = new QPushButton(QStringLiteral("Auswahl"), historieBox);
    m_auswahl->setObjectName(QStringLiteral("ButtonAuswahl"));
    m_auswahl->setToolTip(QStringLiteral("Markierte Datensicherung zur Wiederherstellung auswählen"));
    connect(m_auswahl, &QPushButton::clicked, this, &TSonstigesForm::sicherungAuswaehlen);
    knoepfe->addWidget(beschreibung);
    knoepfe->addWidget(loeschen);
    knoepfe->addWidget(m_auswahl);
    knoepfe->addStretch();
    hl->addLayout(knoepfe);
    m_historie = new QTableView(historieBox);
    m_historie->setObjectName(QStringLiteral("cxGridHistorie"));
    m_historie->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_historie->setSelectionMode(QAbstractItemView::SingleSelection);
    m_historie->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_historie->verticalHeader()->hide();
    m_historie->horizontalHeader()->setStretchLastSection(true);
    m_historieModell = new HistorieModell(this);
    hl->addWidget(m_historie);
    // Lies over the rows as a child of the viewport, outside any layout; historieTextAktualisieren
    // gives it its size.
    m_historieText = new QLabel(m_historie->viewport());
    m_historieText->setObjectName(QStringLiteral("LabelHistorie"));
    m_historieText->setAlignment(Qt::AlignCenter);
    // Its colour through the palette: a style sheet gives the label a style of its
    // own, polished anew each time the page is built.
    {
        QPalette p = m_historieText->palette();
        p.setColor(QPalette::WindowText, QColor(0x60, 0x60, 0x60));
        m_historieText->setPalette(p);
    }
    haupt->addWidget(historieBox, 1);

    // Without the data module the form is still built, with an empty list. The captions and the
    // text handler belong to the dataset, which outlives this form.
    if (Main_DM) {
        Dataset& ds = Main_DM->ZozeHistoryIBDataSet;
        // The column shows only an icon and is 28 pixels wide, so it gets no heading.
        ds.setCaption(QStringLiteral("DATEN"), QString());
        ds.setCaption(QStringLiteral("DATUM_ZEIT"), QStringLiteral("Erstellt am"));
        ds.setCaption(QStringLiteral("BEMERKUNG"), QStringLiteral("Bemerkung"));
        ds.setCaption(QStringLiteral("PFAD"), QStringLiteral("Gesichert in"));
        ds.setTextHandler(QStringLiteral("DATUM_ZEIT"), [](Dataset&, int, const QVariant& v) {
            return v.isNull() ? QString() : v.toDateTime().toString(QStringLiteral("dd.MM.yyyy, hh:mm:ss"));
        });
        // The grid gets its model at the first load (HistorieLaden).
        connect(&ds, &QAbstractItemModel::modelReset, this, &TSonstigesForm::historieTextAktualisieren);
        // Deleting the last row must bring back the hint that there is no backup yet.
        connect(&ds, &QAbstractItemModel::rowsRemoved, this, &TSonstigesForm::historieTextAktualisieren);
    }

    resize(820, 600);
    // Matches the radio button checked above and fills folder, texts and history for the first
    // time.
    ArtSetzen(0);
    seiteGewechselt(0);
}

// Modes 0 and 1 open the backup page, others the restore page; 1 and 3 select the reports, others
// the data. Mode 3 thus gives restoring reports, mode 2 restoring data.
void TSonstigesForm::modusSetzen(int mode)
{
    const bool sichern = mode == 0 || mode == 1;
    setWindowTitle(sichern ? QStringLiteral("Datensicherung") : QStringLiteral("Wiederherstellung"));
    SicherungsSeite = sichern;
    // The page is switched first, so that the tab disabled next is no longer the current one.
    m_seiten->setCurrentIndex(sichern ? 0 : 1);
    m_seiten->setTabEnabled(sichern ? 1 : 0, false);
    m_seiten->setTabEnabled(sichern ? 0 : 1, true);
    const int art = mode == 1 || mode == 3 ? Datensicherung::Berichte : Datensicherung::Daten;
    // Checking the button by code triggers no idClicked, hence the direct call that follows.
    m_radio[art]->setChecked(true);
    ArtSetzen(art);
}

// The form lives on the stack for the length of exec(). The result is Accepted after a successful
// backup, which closes the dialog by itself; leaving through the back button gives Rejected.
int TSonstigesForm::DatensicherungOeffnen(QWidget* owner, int mode)
{
    TSonstigesForm form(owner);
    form.modusSetzen(mode);
    return form.exec();
}

void TSonstigesForm::ArtSetzen(int art)
{
    // Out-of-range values are pulled to the nearest kind: -1 becomes 0, 7 becomes 2. The chosen
    // archive is forgotten, so that one of the former kind cannot be restored as another.
    SicherungsArt = std::clamp(art, 0, 2);
    GewaehlteSicherung.clear();
    // The folder of this kind's last backup, else the home folder.
    QString ordner = IniFile(TVars::DomvIniFileName()).readString(QStringLiteral("BACKUP"), Datensicherung::iniSchluessel(SicherungsArt));
    const QFileInfo fi(ordner);
    // The remembered folder may be gone, for instance on a drive no longer plugged in. It must
    // exist and be enterable, which is what the executable flag means for a directory on Unix.
    if (ordner.isEmpty() || !fi.isDir() || !fi.isExecutable())
        ordner = QDir::homePath();
    setZielordner(ordner);
    // Shows only a folder, as no archive is chosen yet; SicherungWaehlen starts its file dialog
    // there.
    quelleAnzeigen(ordnerText(ordner));
    ArtTexteSetzen();
    HistorieLaden();
}

// Depends on SicherungsArt alone, so the kind must be set first. Both pages are written at once,
// since the user can change the tab without choosing a kind again.
void TSonstigesForm::ArtTexteSetzen()
{
    const QString titel = ProgrammTitel;
    const QString nachweise = u'"' + NachweisPfad + u'"';
    switch (SicherungsArt) {
    case Datensicherung::Berichte:
        m_ueberschrift->setText(QStringLiteral("Berichte sichern"));
        m_info->setText(QStringLiteral("Sie können alle DOMVIRA Berichte auf ein Laufwerk Ihrer Wahl sichern."));
        m_sichern->setText(QStringLiteral("&Berichtssicherung starten"));
        m_ueberschriftRestore->setText(QStringLiteral("Berichte wiederherstellen"));
        m_info1->setText(QStringLiteral("Sie können gesicherte ") + titel + QStringLiteral(" Berichte zurücksichern."));
        m_info2->setText(QStringLiteral("Dabei werden die aktuellen ") + titel + QStringLiteral(" Berichte überschrieben."));
        break;
    case Datensicherung::Nachweise:
        m_ueberschrift->setText(QStringLiteral("Nachweise sichern"));
        m_info->setText(QStringLiteral("Sie können die DOMVIRA Nachweise aus dem voreingestellten Verzeichnis ") + nachweise
                        + QStringLiteral(" auf ein Laufwerk Ihrer Wahl sichern."));
        m_sichern->setText(QStringLiteral("&Nachweissicherung starten"));
        m_ueberschriftRestore->setText(QStringLiteral("Nachweise wiederherstellen"));
        m_info1->setText(QStringLiteral("Sie können gesicherte ") + titel + QStringLiteral(" Nachweise zurücksichern."));
        m_info2->setText(QStringLiteral("Dabei werden die aktuellen ") + titel + QStringLiteral(" Nachweise im Verzeichnis ") + nachweise
                         + QStringLiteral(" überschrieben."));
        break;
    default:
        m_ueberschrift->setText(QStringLiteral("Daten sichern"));
        m_info->setText(QStringLiteral("Sie können die aktuellen ") + titel
                        + QStringLiteral(" Daten (Häuser, Wohnungen, Konten, Buchungen) auf ein Laufwerk Ihrer Wahl sichern."));
        m_sichern->setText(QStringLiteral("&Datensicherung starten"));
        m_ueberschriftRestore->setText(QStringLiteral("Daten wiederherstellen"));
        m_info1->setText(QStringLiteral("Sie können gesicherte ") + titel + QStringLiteral(" Daten zurücksichern."));
        m_info2->setText(QStringLiteral("Dabei werden die aktuellen ") + titel + QStringLiteral(" Daten überschrieben."));
        break;
    }
}

void TSonstigesForm::HistorieLaden()
{
    // Without a connection the list and its hint stay as they are.
    if (!Main_DM || !Main_DM->mainDatabase.isConnected())
        return;
    Dataset& ds = Main_DM->ZozeHistoryIBDataSet;
    // The parameter limits the list to the current kind, so an archive picked from it belongs to
    // SicherungsArt.
    ds.setParam(QStringLiteral("IDATEN"), SicherungsArt);
    ds.open();
    if (m_historie->model() != m_historieModell) {
        // Given the rows once they are read: opened beneath the grid, the list's reset
        // would pass through the proxy and lay out the grid and its header again.
        m_historieModell->setSourceModel(&ds);
        m_historie->setModel(m_historieModell);
        // A grid gets a new selection model with setModel, so this connection must follow it, and
        // is made only on the first load. It keeps the dataset's current row on the marked line,
        // which is the row that editing, deleting and choosing work on. The row check skips a line
        // the dataset no longer has.
        connect(m_historie->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [](const QModelIndex& cur) {
            if (cur.isValid() && Main_DM && cur.row() < Main_DM->ZozeHistoryIBDataSet.recordCount())
                Main_DM->ZozeHistoryIBDataSet.setCurrentRow(cur.row());
        });
    }
    auto* modell = static_cast<HistorieModell*>(m_historieModell);
    modell->datenSpalte = ds.fieldIndex(QStringLiteral("DATEN"));
    QHeaderView* kopf = m_historie->horizontalHeader();
    // Shown in the order kind, moment, description, archive.
    const QStringList reihenfolge{QStringLiteral("DATEN"), QStringLiteral("DATUM_ZEIT"), QStringLiteral("BEMERKUNG"), QStringLiteral("PFAD")};
    // Moves only the display order; column numbers in the model stay the same. Step 0 brings DATEN
    // to the far left, step 1 puts DATUM_ZEIT next to it, and so on. A field that is absent is
    // skipped, and on a later load the moves change nothing.
    for (int i = 0; i < reihenfolge.size(); ++i) {
        const int logisch = ds.fieldIndex(reihenfolge[i]);
        if (logisch >= 0)
            kopf->moveSection(kopf->visualIndex(logisch), i);
    }
    if (modell->datenSpalte >= 0)
        m_historie->setColumnWidth(modell->datenSpalte, 28);
    m_historie->setColumnWidth(ds.fieldIndex(QStringLiteral("DATUM_ZEIT")), 150);
    m_historie->setColumnWidth(ds.fieldIndex(QStringLiteral("BEMERKUNG")), 200);
    // Marking the first line also makes it the dataset's current row through the connection above.
    if (!ds.isEmpty())
        m_historie->selectRow(0);
    historieTextAktualisieren();
}

// Text of a running backup or restore; an empty string ends it and brings back the ordinary hint.
void TSonstigesForm::historieTextSetzen(const QString& t)
{
    m_laufText = t;
    historieTextAktualisieren();
}

void TSonstigesForm::historieTextAktualisieren()
{
    const bool leer = !Main_DM || Main_DM->ZozeHistoryIBDataSet.isEmpty();
    // The run's text goes first, then the hint for an empty list. With rows present and no run the
    // text is empty and the label is hidden, leaving the grid free.
    const QString t = !m_laufText.isEmpty() ? m_laufText : leer ? QStringLiteral("Noch keine Sicherung durchgeführt.") : QString();
    m_historieText->setText(t);
    m_historieText->setVisible(!t.isEmpty());
    // No layout resizes the label, so it is fitted to the viewport at each refresh. Its background
    // is filled only for a run's text, which may stand above existing rows that would show
    // through.
    m_historieText->setGeometry(m_historie->viewport()->rect());
    m_historieText->setAutoFillBackground(!m_laufText.isEmpty());
}

void TSonstigesForm::seiteGewechselt(int index)
{
    // The import page, index 2, leaves SicherungsSeite as it was.
    if (index == 0 || index == 1)
        SicherungsSeite = index == 0;
    m_auswahl->setVisible(index == 1);
}

// The label itself holds the folder; no second copy exists. Shown with native separators, it is
// turned back here: on Windows D:\Sicherung is returned as D:/Sicherung.
QString TSonstigesForm::Zielordner() const
{
    return QDir::fromNativeSeparators(m_ziel->text());
}

void TSonstigesForm::setZielordner(const QString& ordner)
{
    m_ziel->setText(ordnerText(ordner));
    m_ziel->setToolTip(m_ziel->text());
}

// Changes the display only. What is restored is decided by GewaehlteSicherung, which callers set
// separately.
void TSonstigesForm::quelleAnzeigen(const QString& t)
{
    m_quelle->setText(t);
    m_quelle->setToolTip(t);
}

void TSonstigesForm::zielordnerWaehlen()
{
    const QString start = Zielordner().isEmpty() ? QDir::homePath() : Zielordner();
    QString ordner;
    if (TVars::SelectFolder(QStringLiteral("Verzeichnis auswählen"), start, true, ordner))
        setZielordner(ordner);
}

// Returns true only if a file was picked; after a cancel, both the earlier choice and the display
// remain. Besides the button, the restore run uses it to ask for a missing archive.
bool TSonstigesForm::SicherungWaehlen()
{
    QString filter;
    switch (SicherungsArt) {
    case Datensicherung::Berichte:
        filter = QStringLiteral("DOMVIRA Berichte (BerichteDOMVIRA*.001 BERICHTEDOMVIRA*.001)");
        break;
    case Datensicherung::Nachweise:
        filter = ProgrammTitel + QStringLiteral(" Nachweisicherung (DOMVIRA2011NACHWEISE*.001 Domvira2011NACHWEISE*.001)");
        break;
    default:
        filter = ProgrammTitel + QStringLiteral(" Datensicherung (DOMVIRA2011*.001 Domvira2011*.001)");
        break;
    }
    const QFileInfo aktuell(QDir::fromNativeSeparators(m_quelle->text()));
    // The start folder is taken from the source field. If that shows a folder, it is used itself;
    // if it shows an archive such as /mnt/a/x.001, the dialog starts in /mnt/a/. The same variable
    // then receives the file picked.
    QString datei = aktuell.isDir() ? aktuell.absoluteFilePath() + u'/' : aktuell.absolutePath() + u'/';
    int index = 1;
    if (!TVars::OpenFileDlg(datei, index, filter + QStringLiteral(";;Alle Dateien (*)"), QString(), this))
        return false;
    GewaehlteSicherung = datei;
    quelleAnzeigen(ordnerText(datei));
    return true;
}

// Precondition for working on a history entry: the dataset is open, has rows and stands on one.
// The methods below check it before they touch a value.
bool TSonstigesForm::aktuelleZeile() const
{
    return Main_DM && Main_DM->ZozeHistoryIBDataSet.isOpen() && !Main_DM->ZozeHistoryIBDataSet.isEmpty()
        && Main_DM->ZozeHistoryIBDataSet.currentRow() >= 0;
}

void TSonstigesForm::beschreibungAendern()
{
    if (!aktuelleZeile()) {
        MsgDlg(QStringLiteral("Noch keine Datensicherung durchgeführt. Bemerkung kann nicht geändert werden."), MsgKind::Information);
        return;
    }
    Dataset& ds = Main_DM->ZozeHistoryIBDataSet;
    const QString bisher = ds.value(QStringLiteral("BEMERKUNG")).toString();
    // Empty means cancelled. An empty string is a valid answer and clears the description.
    std::optional<QString> neu;
    // If this callback is set, it supplies the answer in place of the input dialog.
    if (beschreibungAbfragen) {
        neu = beschreibungAbfragen(bisher);
    } else {
        bool ok = false;
        const QString t = QInputDialog::getText(this, QStringLiteral("Beschreibung ändern"), QStringLiteral("Beschreibung: "),
                                                QLineEdit::Normal, bisher, &ok);
        if (ok)
            neu = t;
    }
    if (!neu)
        return;
    CommandRegistry::instance().runGuarded(QStringLiteral("Beschreibung"), QStringLiteral("Beschreibung ändern"), [&] {
        // The commit comes last, so an exception while editing or posting skips it.
        UnitOfWork uow(ds.database());
        ds.edit();
        // The input dialog sets no limit on length, so the text is cut here to what the field
        // holds: of 34 characters the last four are dropped.
        ds.setValue(QStringLiteral("BEMERKUNG"), neu->left(30));
        ds.post();
        uow.commit();
    });
}

void TSonstigesForm::historieLoeschen()
{
    if (!aktuelleZeile()) {
        MsgDlg(QStringLiteral("Kein Eintrag in der Liste. Funktion nicht möglich."), MsgKind::Information);
        return;
    }
    Dataset& ds = Main_DM->ZozeHistoryIBDataSet;
    CommandRegistry::instance().runGuarded(QStringLiteral("Loeschen"), QStringLiteral("Löschen"), [&] {
        UnitOfWork uow(ds.database());
        // Removes the dataset's current row, which follows the marked line. Only the entry goes;
        // the archive on disk is not touched.
        ds.remove();
        uow.commit();
    });
}

void TSonstigesForm::sicherungAuswaehlen()
{
    if (!aktuelleZeile())
        return;
    const QString pfad = Main_DM->ZozeHistoryIBDataSet.value(QStringLiteral("PFAD")).toString();
    // The list remembers where an archive was written, not whether it is still there. The check
    // comes before the assignment, so an earlier choice survives a missing file.
    if (!QFileInfo(pfad).isFile()) {
        MsgDlg(QStringLiteral("Die angegebene Datei wurde verschoben oder entfernt. Eine Wiederherstellung ist nicht möglich."),
               MsgKind::Warning);
        return;
    }
    GewaehlteSicherung = pfad;
    quelleAnzeigen(ordnerText(pfad));
}

// Bundles what a run needs from the program and the form. Called anew for each run, as the
// database pointers depend on whether Main_DM exists.
SicherungsUmgebung TSonstigesForm::umgebung()
{
    SicherungsUmgebung u = SicherungsUmgebung::programm(Main_DM ? &Main_DM->mainDatabase : nullptr,
                                                        Main_DM ? &Main_DM->reportDatabase : nullptr);
    u.nullSchluesselEntfernen = [] {
        if (Main_DM)
            Main_DM->DeleteNullKeyRows();
    };
    u.schemaAktualisieren = [] {
        if (!Main_DM)
            return QString();
        // The error text is read after the upgrade, as the result of that call; without the data
        // module an empty text is returned.
        Main_DM->UpgradeSchema();
        return Main_DM->SchemaUpgradeFehler;
    };
    // The callbacks may fire after the form has been destroyed while a run handles messages, so
    // they hold a guarded pointer and do nothing once it is null.
    QPointer<TSonstigesForm> self(this);
    // The status text takes the place of the start button of the active page.
    u.anzeige.status = [self](const QString& t) {
        if (!self)
            return;
        // The page is looked up at each call, not when the callback is made, so SicherungsSeite
        // must be set before the run starts.
        QLabel* status = self->SicherungsSeite ? self->m_statusSichern : self->m_statusRestore;
        (self->SicherungsSeite ? self->m_sichern : self->m_restore)->setVisible(t.isEmpty());
        status->setText(t);
        status->setVisible(!t.isEmpty());
    };
    u.anzeige.historieText = [self](const QString& t) {
        if (self)
            self->historieTextSetzen(t);
    };
    u.anzeige.fortschritt = [self](const QString& datei, int prozent) {
        if (!self)
            return;
        QLabel* label = self->SicherungsSeite ? self->m_dateiSichern : self->m_dateiRestore;
        QProgressBar* balken = self->SicherungsSeite ? self->m_fortschrittSichern : self->m_fortschrittRestore;
        label->setText(datei);
        // The bar is hidden until the first report and hidden again by the click handler after the
        // run.
        balken->show();
        balken->setValue(prozent);
    };
    // Override cursors are stacked: each call with true needs one with false, or the wait cursor
    // stays. This callback needs no form and so has no check for it.
    u.anzeige.sanduhr = [self](bool an) {
        if (an)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    };
    // Comes last, so that it can replace each of the settings made above.
    if (umgebungAnpassen)
        umgebungAnpassen(u);
    return u;
}

// Order of a run: close what still reads the database, lock input, back up, then reload the list
// and refresh the main window.
void TSonstigesForm::SichernBitBtnClick()
{
    // Messages are still handled during a run, so this handler could be entered a second time.
    if (m_laeuft)
        return;
    SicherungsSeite = true;
    QPointer<TSonstigesForm> self(this);
    // Keeps this value if an exception leaves the block early; the description then stays in its
    // field and the dialog stays open.
    Datensicherung::Ergebnis ergebnis = Datensicherung::Ergebnis::Abgebrochen;
    // The ampersand marks the shortcut letter and is taken out for the title: "&Datensicherung
    // starten" becomes "Datensicherung starten".
    CommandRegistry::instance().runGuarded(QStringLiteral("SichernBitBtnClick"), m_sichern->text().remove(u'&'), [&] {
        m_laeuft = true;
        // The main window's booking view reads the database that is about to close.
        if (DM_2 && DM_2->AktBuchIBQuery.isOpen())
            DM_2->AktBuchIBQuery.close();
        if (hauptfensterDienste().sucheSchliessen)
            hauptfensterDienste().sucheSchliessen();
        // Created before the Datensicherung object and therefore destroyed after it, so the lock
        // covers its whole lifetime.
        EingabeSperre sperre(this);
        Datensicherung d(umgebung());
        ergebnis = d.sichern(SicherungsArt, Zielordner(), m_beschreibung->text());
    });
    // The form may have been destroyed during the run; from here on no member may be touched in
    // that case.
    if (!self)
        return;
    // Reset outside the guarded block, so that a run that ended early frees the form as well.
    m_laeuft = false;
    m_fortschrittSichern->hide();
    m_dateiSichern->clear();
    // Rereads the list, which may have a new entry, and marks its first line.
    HistorieLaden();
    if (ergebnis == Datensicherung::Ergebnis::Erfolgreich)
        m_beschreibung->clear();
    if (hauptfensterDienste().aktObjektSetzen)
        hauptfensterDienste().aktObjektSetzen();
    // Only the dialog closes itself, and only after success; otherwise the user can change the
    // folder and try again.
    if (!Eingebettet && ergebnis == Datensicherung::Ergebnis::Erfolgreich)
        accept();
}

void TSonstigesForm::RestoreBitBtnClick()
{
    if (m_laeuft)
        return;
    // Directs status and progress to the restore page, whichever page was used before.
    SicherungsSeite = false;
    QPointer<TSonstigesForm> self(this);
    Datensicherung::Ergebnis ergebnis = Datensicherung::Ergebnis::Abgebrochen;
    CommandRegistry::instance().runGuarded(QStringLiteral("RestoreBitBtnClick"), QStringLiteral("Wiederherstellung"), [&] {
        m_laeuft = true;
        if (DM_2 && DM_2->AktBuchIBQuery.isOpen())
            DM_2->AktBuchIBQuery.close();
        // The file dialog opened by the callback below can still be used if it is a modal widget
        // of its own, as the lock lets such windows through.
        EingabeSperre sperre(this);
        Datensicherung d(umgebung());
        // Without an archive chosen, one is chosen after the question whether to go on at all.
        ergebnis = d.wiederherstellen(SicherungsArt, GewaehlteSicherung,
                                      [this] { return SicherungWaehlen() ? GewaehlteSicherung : QString(); });
    });
    if (!self)
        return;
    // Must be reset before done() or a later reject(), which refuses while a run is marked as
    // active.
    m_laeuft = false;
    m_fortschrittRestore->hide();
    m_dateiRestore->clear();
    if (ergebnis == Datensicherung::Ergebnis::Beenden) {
        // The main window closes as well; the program ends.
        if (!Eingebettet)
            done(QDialog::Rejected);
        return;
    }
    // Reached also after a cancelled or failed run, so the list and the main window are refreshed
    // then too.
    HistorieLaden();
    if (hauptfensterDienste().aktObjektSetzen)
        hauptfensterDienste().aktObjektSetzen();
}

// Escape, the back button and closing the window all end up here in a QDialog, so this one check
// keeps the form alive during a run.
void TSonstigesForm::reject()
{
    if (m_laeuft)
        return;
    QDialog::reject();
}

}

namespace domv {

// Shows the import page or hides it and returns to the backup page; either way its bar starts
// again at 0. The tab is made visible before it becomes the current one.
void TSonstigesForm::ImportSeiteZeigen(bool zeigen)
{
    m_seiten->setTabVisible(2, zeigen);
    m_seiten->setCurrentIndex(zeigen ? 2 : 0);
    if (auto* balken = findChild<QProgressBar*>(QStringLiteral("cxProgressBarImport")))
        balken->setValue(0);
}

void TSonstigesForm::ImportStatus(const QString& text)
{
    // The import page has no members for its widgets; they are found by the object names given in
    // aufbauen, which must stay the same. The search is limited to that page.
    if (auto* l = m_seiten->widget(2)->findChild<QLabel*>(QStringLiteral("StatusLabel")))
        l->setText(text);
}

// Two uses in one call: a value of 0 or more starts a stage with that many steps, a negative one
// advances by a single step.
void TSonstigesForm::ImportSchritt(int maximum)
{
    auto* balken = findChild<QProgressBar*>(QStringLiteral("cxProgressBarImport"));
    if (!balken)
        return;
    if (maximum >= 0) {
        balken->setMaximum(maximum);
        balken->setValue(0);
        return;
    }
    // a stage has more steps than the maximum it was given: the bar keeps moving
    if (balken->value() >= balken->maximum())
        balken->setMaximum(balken->maximum() + 10);
    // At 50 of 50 the maximum has just been raised to 60, and the bar goes to 51. A stage started
    // with 0 gets the maximum 10 at its first step and moves to 1.
    balken->setValue(balken->value() + 1);
}

}
