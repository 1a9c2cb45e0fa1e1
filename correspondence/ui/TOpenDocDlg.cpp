#include "correspondence/ui/TOpenDocDlg.h"

#include "correspondence/Ordnerbaum.h"
#include "correspondence/OrdnerbaumModell.h"
#include "correspondence/TxRoutinen.h"
#include "correspondence/ui/OrdnerDialogeFenster.h"
#include "correspondence/ui/TDocSaveAsDlg.h"
#include "correspondence/ui/TX.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/datamod/TU2_DM.h"
#include "core/db/Database.h"
#include "core/db/Dataset.h"
#include "core/db/UnitOfWork.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QStandardItemModel>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace domv {

namespace {
const QString kSektion = QStringLiteral("Voreinstellungen");
constexpr int kNummer = OrdnerbaumModell::kNummer;

QStandardItem* knoten(int nr, const QString& text)
{
    auto* k = new QStandardItem(text);
    k->setData(nr, kNummer);
    k->setEditable(false);
    return k;
}
}

TOpenDocDlg::TOpenDocDlg(Database& db, Dataset& vorlagen, Wortprozessor wp, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
    , m_ds(vorlagen)
    , m_wp(std::move(wp))
{
    setObjectName(QStringLiteral("OpenDocDlg"));
    setWindowTitle(QStringLiteral("Dokumentvorlage öffnen"));
    // Each row carries its document: a library of thousands shows its first
    // screen at once and takes the rest on the event loop as it is read.
    m_ds.setFetchInPages(kErsteZeilen);
    connect(&m_ds, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) { zeilenAnfuegen(first, last); });
    setMinimumSize(640, 480);
    setMaximumSize(2048, 2048);

    m_baumModell = new QStandardItemModel(this);
    m_baum = new QTreeView(this);
    m_baum->setObjectName(QStringLiteral("cxTreeView1"));
    m_baum->setModel(m_baumModell);
    m_baum->setHeaderHidden(true);
    m_baum->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_gruppe = new QGroupBox(QStringLiteral("Ordner <alle>"), this);
    m_gruppe->setObjectName(QStringLiteral("GroupBoxOrdner"));

    m_suche = new QLineEdit(Vorlagenbibliothek::kSuchePrompt, this);
    m_suche->setObjectName(QStringLiteral("EditSuche"));
    m_suche->setStyleSheet(QStringLiteral("color: grey"));
    m_sucheStarten = new QToolButton(this);
    m_sucheStarten->setObjectName(QStringLiteral("SucheStartenBtn"));
    m_sucheStarten->setText(QStringLiteral("Suche starten"));
    m_sucheBeenden = new QToolButton(this);
    m_sucheBeenden->setObjectName(QStringLiteral("SucheBeendenBtn"));
    m_sucheBeenden->setText(QStringLiteral("Suche beenden, alle anzeigen"));
    m_sucheBeenden->hide();

    m_liste = new QTreeWidget(this);
    m_liste->setObjectName(QStringLiteral("cxGridVorlagen"));
    m_liste->setRootIsDecorated(false);
    m_liste->setHeaderLabels({QStringLiteral("Bezeichnung"), QStringLiteral("Zusatz"), QStringLiteral("Geändert am")});
    m_liste->header()->setSectionResizeMode(0, QHeaderView::Stretch);

    m_vorschauPanel = new QWidget(this);
    m_vorschauPanel->setObjectName(QStringLiteral("PanelVorschau"));
    m_vorschau = new TX(m_vorschauPanel);
    m_vorschau->setObjectName(QStringLiteral("TXPreview"));
    m_vorschau->setEditMode(2);
    m_import = new TX(this);
    m_import->setObjectName(QStringLiteral("TXImport"));
    m_import->hide();
    m_zoomMinus = new QToolButton(m_vorschauPanel);
    m_zoomMinus->setObjectName(QStringLiteral("ZoomMinusBtn"));
    m_zoomMinus->setText(QStringLiteral("-"));
    m_zoomPlus = new QToolButton(m_vorschauPanel);
    m_zoomPlus->setObjectName(QStringLiteral("ZoomPlusBtn"));
    m_zoomPlus->setText(QStringLiteral("+"));
    m_zoomLabel = new QLabel(m_vorschauPanel);
    m_zoomLabel->setObjectName(QStringLiteral("ZoomLabel"));
    auto* vl = new QVBoxLayout(m_vorschauPanel);
    vl->setContentsMargins(0, 0, 0, 0);
    auto* zl = new QHBoxLayout;
    zl->addWidget(new QLabel(QStringLiteral("Vorschau"), m_vorschauPanel));
    zl->addStretch();
    zl->addWidget(m_zoomMinus);
    zl->addWidget(m_zoomLabel);
    zl->addWidget(m_zoomPlus);
    vl->addLayout(zl);
    vl->addWidget(m_vorschau, 1);

    m_datumGruppe = new QCheckBox(QStringLiteral("Gruppiert nach Datum"), this);
    m_datumGruppe->setObjectName(QStringLiteral("cxCheckBoxDateGroup"));

    auto knopf = [this](const QString& text, const char* name) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    m_oeffnen = knopf(QStringLiteral("&Öffnen"), "OeffnenBtn");
    m_oeffnen->setDefault(true);
    m_neu = knopf(QStringLiteral("&Neu"), "NeuBtn");
    m_abbruch = knopf(QStringLiteral("&Abbruch"), "AbbruchBtn");
    m_loeschen = knopf(QStringLiteral("&Löschen"), "LoeschenBtn");
    m_loeschen->setShortcut(QKeySequence(QStringLiteral("Ctrl+L")));
    m_eigenschaften = knopf(QStringLiteral("&Eigenschaften"), "EigenschaftenBtn");
    m_eigenschaften->setShortcut(QKeySequence(QStringLiteral("Ctrl+E")));
    m_importieren = knopf(QStringLiteral("&Importieren"), "ImportierenBtn");
    m_importieren->setToolTip(QStringLiteral("Bestehendes externes Dokument (.doc) als neue Dokumentenvorlage  importieren"));
    m_exportieren = knopf(QStringLiteral("E&xportieren"), "ExportierenBtn");
    m_exportieren->setShortcut(QKeySequence(QStringLiteral("Ctrl+X")));
    m_vorschauBtn = knopf(QStringLiteral("&Vorschau"), "VorschauBtn");
    m_vorschauBtn->setShortcut(QKeySequence(QStringLiteral("Ctrl+V")));
    m_ordnerBtn = knopf(QStringLiteral("Ordner verwalten"), "OrdnerBtn");
    auto* ordnerMenue = new QMenu(m_ordnerBtn);
    ordnerMenue->addAction(QStringLiteral("Neue Hauptgruppe anlegen"), this, [this] { neueHauptgruppe(); });
    ordnerMenue->addAction(QStringLiteral("Neuen Ordner in ausgewählter Hauptgruppe anlegen"), this, [this] { neuerOrdner(); });
    ordnerMenue->addAction(QStringLiteral("Umbenennen"), this, [this] { ordnerUmbenennen(); });
    ordnerMenue->addAction(QStringLiteral("Dokumente aus Ordner verschieben in..."), this, [this] { dokumenteVerschieben(); });
    ordnerMenue->addAction(QStringLiteral("Ordner löschen"), this, [this] { ordnerLoeschen(); });
    m_ordnerBtn->setMenu(ordnerMenue);

    // Layout: tree left; search, list and preview right; buttons below.
    auto* links = new QVBoxLayout;
    links->addWidget(m_baum, 1);
    links->addWidget(m_ordnerBtn);
    auto* suchzeile = new QHBoxLayout;
    suchzeile->addWidget(m_suche, 1);
    suchzeile->addWidget(m_sucheStarten);
    suchzeile->addWidget(m_sucheBeenden);
    auto* gl = new QVBoxLayout(m_gruppe);
    gl->addLayout(suchzeile);
    auto* teiler = new QSplitter(Qt::Vertical, m_gruppe);
    teiler->setObjectName(QStringLiteral("SplitterVorschau"));
    teiler->addWidget(m_liste);
    teiler->addWidget(m_vorschauPanel);
    gl->addWidget(teiler, 1);
    gl->addWidget(m_datumGruppe);
    auto* oben = new QHBoxLayout;
    oben->addLayout(links, 1);
    oben->addWidget(m_gruppe, 3);
    auto* knoepfe = new QHBoxLayout;
    for (QPushButton* b : {m_loeschen, m_eigenschaften, m_importieren, m_exportieren, m_vorschauBtn})
        knoepfe->addWidget(b);
    knoepfe->addStretch();
    for (QPushButton* b : {m_oeffnen, m_neu, m_abbruch})
        knoepfe->addWidget(b);
    auto* l = new QVBoxLayout(this);
    l->addLayout(oben, 1);
    l->addLayout(knoepfe);
    resize(900, 640);
    TVars::LoadFormPos(QStringLiteral("TOpenDocDlg"), this);

    // Settings.
    const IniFile ini(TVars::DomvIniFileName());
    m_zoom = Vorlagenbibliothek::zoomAusEinstellung(ini.readInteger(kSektion, QStringLiteral("OPENDOC_ZOOM"), 100));
    const int splitter = ini.readInteger(kSektion, QStringLiteral("OPENDOC_SPLITTER"), 200);
    teiler->setSizes({std::max(100, height() - splitter), splitter});
    m_datumGruppe->setChecked(ini.readBool(kSektion, QStringLiteral("OPENDOC_DATEGROUP"), false));
    m_bewUmlage = !ini.readBool(QStringLiteral("RLMAHNGEBUEHR"), QStringLiteral("NICHTBEWUMLAGE"), false);
    m_eigUmlage = !ini.readBool(QStringLiteral("RLMAHNGEBUEHR"), QStringLiteral("NICHTEIGUMLAGE"), false);
    m_vorschau->setZoomFactor(m_zoom);
    zoomAnzeigen();
    baumLaden(-1);
    const int pos = ini.readInteger(kSektion, QStringLiteral("DOKUMENT_TREE_IDX"), 0);
    int i = 0;
    QModelIndex gefunden;
    std::function<void(const QModelIndex&)> gehen = [&](const QModelIndex& eltern) {
        for (int r = 0; r < m_baumModell->rowCount(eltern) && !gefunden.isValid(); ++r) {
            const QModelIndex k = m_baumModell->index(r, 0, eltern);
            if (i++ == pos)
                gefunden = k;
            gehen(k);
        }
    };
    gehen({});
    m_baum->setCurrentIndex(gefunden.isValid() ? gefunden : m_baumModell->index(0, 0));
    m_letzterKnoten = gewaehlt();

    connect(m_baum->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { auswahlGeaendert(); });
    connect(m_liste, &QTreeWidget::currentItemChanged, this, [this] { zeileWaehlen(m_liste->indexOfTopLevelItem(m_liste->currentItem())); });
    connect(m_liste, &QTreeWidget::itemDoubleClicked, this, [this] { oeffnenClick(); });
    connect(m_suche, &QLineEdit::returnPressed, this, [this] { suchen(m_suche->text()); });
    connect(m_sucheStarten, &QToolButton::clicked, this, [this] {
        if (m_suche->text() != Vorlagenbibliothek::kSuchePrompt && !m_suche->text().trimmed().isEmpty())
            suchen(m_suche->text());
        else {
            m_suche->clear();
            m_suche->setStyleSheet({});
            m_suche->setFocus();
        }
    });
    connect(m_sucheBeenden, &QToolButton::clicked, this, [this] { sucheBeenden(); });
    connect(m_oeffnen, &QPushButton::clicked, this, [this] { oeffnenClick(); });
    connect(m_neu, &QPushButton::clicked, this, [this] { neuClick(); });
    connect(m_abbruch, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_loeschen, &QPushButton::clicked, this, [this] { loeschenClick(); });
    connect(m_eigenschaften, &QPushButton::clicked, this, [this] { eigenschaftenClick(); });
    connect(m_importieren, &QPushButton::clicked, this, [this] {
        const QString datei = m_wp.importDialog
                                  ? m_wp.importDialog()
                                  : QFileDialog::getOpenFileName(this, QStringLiteral("Importieren"), {},
                                                                 QStringLiteral("MS-Word Datei (*.doc);;Text Datei (*.txt);;RTF Datei (*.rtf);;"
                                                                                "MS-Word (ab 2007) Datei (*.docx);;TxTextControl Datei (*.txm)"));
        if (!datei.isEmpty())
            importieren(datei);
    });
    connect(m_exportieren, &QPushButton::clicked, this, [this] { exportierenClick(); });
    connect(m_vorschauBtn, &QPushButton::clicked, this, [this] { vorschauUmschalten(); });
    connect(m_zoomMinus, &QToolButton::clicked, this, [this] { zoomKleiner(); });
    connect(m_zoomPlus, &QToolButton::clicked, this, [this] { zoomGroesser(); });
    if (U2_DM)
        U2_DM->VorlagenAnsichtAktualisieren = [this] { RefreshAnsicht(); };
    m_bereit = true;
}

TOpenDocDlg::~TOpenDocDlg()
{
    m_ds.setFetchInPages(0); // the shared dataset reads whole again for its other users
    if (U2_DM)
        U2_DM->VorlagenAnsichtAktualisieren = {};
    einstellungenSchreiben();
}

void TOpenDocDlg::einstellungenSchreiben()
{
    if (m_einstellungenGeschrieben)
        return;
    m_einstellungenGeschrieben = true;
    TVars::SaveFormPos(QStringLiteral("TOpenDocDlg"), this);
    IniFile ini(TVars::DomvIniFileName());
    int i = 0, pos = 0;
    const QModelIndex aktuell = m_baum->currentIndex();
    std::function<void(const QModelIndex&)> gehen = [&](const QModelIndex& eltern) {
        for (int r = 0; r < m_baumModell->rowCount(eltern); ++r) {
            const QModelIndex k = m_baumModell->index(r, 0, eltern);
            if (k == aktuell)
                pos = i;
            ++i;
            gehen(k);
        }
    };
    gehen({});
    ini.writeInteger(kSektion, QStringLiteral("DOKUMENT_TREE_IDX"), pos);
    ini.writeInteger(kSektion, QStringLiteral("OPENDOC_SPLITTER"), m_vorschauPanel->height());
    ini.writeInteger(kSektion, QStringLiteral("OPENDOC_ZOOM"), m_zoom);
    ini.writeBool(kSektion, QStringLiteral("OPENDOC_DATEGROUP"), m_datumGruppe->isChecked());
}

void TOpenDocDlg::closeEvent(QCloseEvent* e)
{
    QDialog::closeEvent(e);
}

void TOpenDocDlg::AddZuletztVerwendet(int nr, const QString& name)
{
    Vorlagenbibliothek::zuletztVerwenden(nr, name);
}

void TOpenDocDlg::baumLaden(int auswahl)
{
    m_baumModell->clear();
    QStandardItem* alle = knoten(Vorlagenbibliothek::kAlle, QStringLiteral("<alle>"));
    m_baumModell->appendRow(alle);
    QStandardItem* gruppe = nullptr;
    for (const OrdnerZeile& z : Ordnerbaum(m_db, Ordnerbaum::Art::Vorlagen).zeilen()) {
        if (z.nr == 1)
            continue;
        if (Ordnerbaum::istHauptgruppe(z.nr)) {
            gruppe = knoten(z.nr, z.bez);
            alle->appendRow(gruppe);
        } else if (gruppe) {
            gruppe->appendRow(knoten(z.nr, z.bez));
        } else {
            alle->appendRow(knoten(z.nr, z.bez));
        }
    }
    alle->sortChildren(0);
    for (int r = 0; r < alle->rowCount(); ++r)
        alle->child(r)->sortChildren(0);
    m_baumModell->appendRow(knoten(Vorlagenbibliothek::kZuletzt, QStringLiteral("<zuletzt verwendet>")));
    m_baum->expandAll();
    if (auswahl >= 0) {
        const QModelIndexList l = m_baumModell->match(m_baumModell->index(0, 0), kNummer, auswahl, 1,
                                                      Qt::MatchExactly | Qt::MatchRecursive);
        m_baum->setCurrentIndex(l.isEmpty() ? m_baumModell->index(0, 0) : l.first());
    }
}

int TOpenDocDlg::gewaehlt() const
{
    const QModelIndex k = m_baum->currentIndex();
    return k.isValid() ? k.data(kNummer).toInt() : Vorlagenbibliothek::kAlle;
}

QString TOpenDocDlg::knotenName(int nr) const
{
    const QModelIndexList l = m_baumModell->match(m_baumModell->index(0, 0), kNummer, nr, 1, Qt::MatchExactly | Qt::MatchRecursive);
    return l.isEmpty() ? QString() : l.first().data().toString();
}

int TOpenDocDlg::ordnerNr() const
{
    return gewaehlt();
}

void TOpenDocDlg::knotenWaehlen(int nr)
{
    const QModelIndexList l = m_baumModell->match(m_baumModell->index(0, 0), kNummer, nr, 1, Qt::MatchExactly | Qt::MatchRecursive);
    if (!l.isEmpty())
        m_baum->setCurrentIndex(l.first());
}

void TOpenDocDlg::auswahlGeaendert()
{
    if (!m_bereit)
        return;
    const int nr = gewaehlt();
    // A main group stands for its first folder.
    if (Ordnerbaum::istHauptgruppe(nr)) {
        const QModelIndex k = m_baum->currentIndex();
        if (m_baumModell->rowCount(k) > 0) {
            m_baum->setCurrentIndex(m_baumModell->index(0, 0, k));
            return;
        }
    }
    m_letzterKnoten = nr;
    if (m_wp.listeLaden)
        m_wp.listeLaden();
}

Vorlagenbibliothek::Listenauswahl TOpenDocDlg::auswahl() const
{
    Vorlagenbibliothek::Listenauswahl a;
    a.knoten = gewaehlt();
    a.knotenName = knotenName(a.knoten);
    a.suche = m_suche->text() == Vorlagenbibliothek::kSuchePrompt ? QString() : m_suche->text().trimmed();
    a.zuletztNummern = Vorlagenbibliothek::zuletztNummern(Vorlagenbibliothek::zuletzt());
    return a;
}

void TOpenDocDlg::setGruppenCaption(const QString& text)
{
    m_gruppe->setTitle(text);
}

void TOpenDocDlg::listeAnzeigen()
{
    {
        const QSignalBlocker sperre(m_liste);
        m_liste->clear();
    }
    const int n = m_ds.isOpen() ? m_ds.recordCount() : 0;
    zeilenAnfuegen(0, n - 1);
    const QSignalBlocker sperre(m_liste);
    if (n > 0) {
        m_liste->setCurrentItem(m_liste->topLevelItem(0));
        m_ds.setCurrentRow(0);
    }
    RefreshAnsicht();
}

void TOpenDocDlg::zeilenAnfuegen(int first, int last)
{
    // Only rows that continue the list shown (an inserted row is shown by the rebuild after it).
    if (!m_ds.isOpen() || first != m_liste->topLevelItemCount() || last >= m_ds.recordCount())
        return;
    const QSignalBlocker sperre(m_liste);
    for (int r = first; r <= last; ++r) {
        auto* z = new QTreeWidgetItem(m_liste);
        z->setText(0, m_ds.text(r, QStringLiteral("BEZEICHNUNG")));
        z->setText(1, m_ds.text(r, QStringLiteral("ZUSATZ")));
        z->setText(2, m_ds.value(r, QStringLiteral("DATUMZEIT")).toDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm")));
    }
}

void TOpenDocDlg::zeileWaehlen(int row)
{
    if (row < 0 || !m_ds.isOpen() || row >= m_ds.recordCount())
        return;
    if (m_liste->indexOfTopLevelItem(m_liste->currentItem()) != row) {
        const QSignalBlocker sperre(m_liste);
        m_liste->setCurrentItem(m_liste->topLevelItem(row));
    }
    m_ds.setCurrentRow(row);
    RefreshAnsicht();
}

bool TOpenDocDlg::listeLeer() const
{
    return !m_ds.isOpen() || m_ds.isEmpty();
}

void TOpenDocDlg::RefreshAnsicht()
{
    if (m_vorschauPanel->isHidden() && m_bereit && isVisible())
        return;
    if (listeLeer() || m_importLaeuft) {
        m_vorschau->Clear();
        QTextCursor(m_vorschau->dokument().haupttext()).insertText(QStringLiteral("Kein Dokument in der Liste. Vorschau nicht möglich."));
        m_vorschau->Refresh();
        return;
    }
    TxDokument geladen;
    try {
        TxRoutinen::TxLoadFieldDocument(geladen, QStringLiteral("DATEI"), m_ds);
        m_vorschau->dokument().tauschen(geladen);
    } catch (const TxFehler& e) {
        m_vorschau->Clear();
        QTextCursor(m_vorschau->dokument().haupttext()).insertText(e.text());
    }
    m_vorschau->setZoomFactor(m_zoom);
    m_vorschau->Refresh();
}

void TOpenDocDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    RefreshAnsicht();
    m_liste->setFocus();
}

void TOpenDocDlg::suchen(const QString& text)
{
    m_suche->setStyleSheet({});
    m_suche->setText(text);
    m_sucheBeenden->setVisible(!text.trimmed().isEmpty());
    if (m_wp.listeLaden)
        m_wp.listeLaden();
}

void TOpenDocDlg::sucheBeenden()
{
    m_suche->setText(Vorlagenbibliothek::kSuchePrompt);
    m_suche->setStyleSheet(QStringLiteral("color: grey"));
    m_sucheBeenden->hide();
    if (m_wp.listeLaden)
        m_wp.listeLaden();
}

void TOpenDocDlg::oeffnenClick()
{
    if (listeLeer()) {
        MsgDlg(QStringLiteral("Noch kein Dokument in diesem Ordner angelegt. Ordner wechseln oder \"Neu\" klicken."), MsgKind::Information);
        return;
    }
    einstellungenSchreiben();
    done(mrOk);
}

void TOpenDocDlg::neuClick()
{
    if (m_wp.textLeeren)
        m_wp.textLeeren();
    einstellungenSchreiben();
    done(mrYes);
}

void TOpenDocDlg::loeschenClick()
{
    if (listeLeer()) {
        MsgDlg(Vars ? Vars->MsgListeLeer : QString(), MsgKind::Information);
        return;
    }
    const QString name = m_ds.text(QStringLiteral("BEZEICHNUNG"));
    if (MsgDlg(QStringLiteral("Dokumentvorlage ") + name + QStringLiteral(" wirklich löschen?"), MsgKind::Confirmation,
               MsgButton::Yes | MsgButton::No) != mrYes)
        return;
    const int nr = m_ds.value(QStringLiteral("NR")).toInt();
    {
        UnitOfWork uow(m_db);
        m_ds.remove();
        uow.commit();
    }
    HauptfensterDienste& d = hauptfensterDienste();
    if (d.zuletztDokumente && d.zuletztDokumenteSetzen) {
        QList<ZuletztDokument> l = d.zuletztDokumente();
        if (Vorlagenbibliothek::zuletztEntfernen(l, nr))
            d.zuletztDokumenteSetzen(l);
    }
    listeAnzeigen();
}

void TOpenDocDlg::eigenschaftenClick()
{
    if (listeLeer()) {
        MsgDlg(Vars ? Vars->MsgListeLeer : QString(), MsgKind::Information);
        return;
    }
    if (!m_wp.speichernDlg || !m_wp.speichernAls)
        return;
    TDocSaveAsDlg& dlg = *m_wp.speichernDlg;
    const QString name = m_ds.text(QStringLiteral("BEZEICHNUNG"));
    if (m_wp.dokumentName)
        m_wp.dokumentName() = name;
    dlg.dokumentName = name;
    dlg.setZusatz(m_ds.text(QStringLiteral("ZUSATZ")));
    dlg.OrdnerNr = m_ds.value(QStringLiteral("TREE_IDX")).toInt();
    if (m_wp.speichernAls(dlg) != mrOk)
        return;
    const QString neu = TDocSaveAsDlg::OhneEndung(dlg.bezeichnung());
    const int nr = m_ds.value(QStringLiteral("NR")).toInt();
    {
        UnitOfWork uow(m_db);
        m_ds.edit();
        m_ds.setValue(QStringLiteral("BEZEICHNUNG"), neu);
        m_ds.setValue(QStringLiteral("ZUSATZ"), dlg.zusatz());
        m_ds.setValue(QStringLiteral("TREE_IDX"), dlg.OrdnerNr);
        m_ds.post();
        uow.commit();
    }
    HauptfensterDienste& d = hauptfensterDienste();
    if (d.zuletztDokumente && d.zuletztDokumenteSetzen) {
        QList<ZuletztDokument> l = d.zuletztDokumente();
        if (Vorlagenbibliothek::zuletztUmbenennen(l, nr, neu))
            d.zuletztDokumenteSetzen(l);
    }
    if (m_wp.listeLaden)
        m_wp.listeLaden();
}

void TOpenDocDlg::importieren(const QString& datei)
{
    const int format = Vorlagenbibliothek::dateiFormat(datei);
    if (format == 0) {
        MsgDlg(datei + QStringLiteral(" kann nicht als Dokumentvorlage importiert werden."), MsgKind::Information);
        RefreshAnsicht();
        return;
    }
    if (!m_wp.speichernDlg || !m_wp.speichernAls)
        return;
    m_importLaeuft = true;
    TDocSaveAsDlg& dlg = *m_wp.speichernDlg;
    const QString dateiName = QFileInfo(datei).fileName();
    if (m_wp.dokumentName)
        m_wp.dokumentName() = dateiName;
    dlg.dokumentName = dateiName;
    const int ordner = gewaehlt();
    dlg.OrdnerNr = ordner > Vorlagenbibliothek::kZuletzt ? ordner : 1;
    if (m_wp.speichernAls(dlg) == mrOk) {
        QString fehler;
        if (!m_import->LoadFile(datei, format, &fehler)) {
            MsgDlg(fehler, MsgKind::Error);
        } else {
            Vorlagenbibliothek::neueVorlage(m_ds, TDocSaveAsDlg::OhneEndung(dlg.bezeichnung()), dlg.zusatz(), dlg.OrdnerNr,
                                            m_import->dokument());
            if (m_wp.listeLaden)
                m_wp.listeLaden();
        }
    }
    m_importLaeuft = false;
    RefreshAnsicht();
}

void TOpenDocDlg::exportierenClick()
{
    if (listeLeer()) {
        MsgDlg(Vars ? Vars->MsgListeLeer : QString(), MsgKind::Information);
        return;
    }
    TxDokument doc;
    TxRoutinen::SpeicherDialog dialog = m_wp.exportDialog ? TxRoutinen::SpeicherDialog(m_wp.exportDialog)
                                                          : TxRoutinen::SpeicherDialog([this](QString& datei, int& filter) {
                                                                return TVars::SaveTxDialog(datei, filter, TxRoutinen::exportFilter(), this);
                                                            });
    TxRoutinen::TxExportDocument(doc, QStringLiteral("DATEI"), m_ds, dialog, false, TxFormat::Docx);
}

void TOpenDocDlg::zoomAnzeigen()
{
    m_zoomLabel->setText(QString::number(m_zoom) + u'%');
    m_zoomMinus->setEnabled(m_zoom >= 20);
    m_zoomPlus->setEnabled(m_zoom <= 490);
}

void TOpenDocDlg::zoomKleiner()
{
    m_zoom = Vorlagenbibliothek::zoomKleiner(m_zoom);
    m_vorschau->setZoomFactor(m_zoom);
    zoomAnzeigen();
}

void TOpenDocDlg::zoomGroesser()
{
    m_zoom = Vorlagenbibliothek::zoomGroesser(m_zoom);
    m_vorschau->setZoomFactor(m_zoom);
    zoomAnzeigen();
}

void TOpenDocDlg::vorschauUmschalten()
{
    m_vorschauPanel->setVisible(m_vorschauPanel->isHidden());
    RefreshAnsicht();
}

void TOpenDocDlg::neueHauptgruppe()
{
    OrdnerDialogeFenster dialoge(m_db, this);
    const auto namen = dialoge.neueHauptgruppe();
    if (!namen)
        return;
    Ordnerbaum baum(m_db, Ordnerbaum::Art::Vorlagen);
    const int gruppe = baum.naechsteHauptgruppe();
    {
        UnitOfWork uow(m_db);
        baum.einfuegen(gruppe, namen->first);
        baum.einfuegen(gruppe + 1, namen->second);
        uow.commit();
    }
    baumLaden(gruppe + 1);
}

void TOpenDocDlg::neuerOrdner()
{
    const int nr = gewaehlt();
    if (nr == Vorlagenbibliothek::kAlle || nr == Vorlagenbibliothek::kZuletzt) {
        MsgDlg(QStringLiteral("Wählen Sie bitte zuerst eine Hauptgruppe aus."), MsgKind::Information);
        return;
    }
    const int gruppe = Ordnerbaum::gruppeVon(nr);
    OrdnerDialogeFenster dialoge(m_db, this);
    const auto name = dialoge.neuerOrdner(knotenName(gruppe));
    if (!name)
        return;
    Ordnerbaum baum(m_db, Ordnerbaum::Art::Vorlagen);
    const int neu = baum.naechsterOrdner(gruppe);
    if (neu == 0)
        return;
    baum.einfuegen(neu, *name);
    baumLaden(neu);
}

void TOpenDocDlg::ordnerUmbenennen()
{
    const int nr = gewaehlt();
    if (nr == Vorlagenbibliothek::kAlle || nr == Vorlagenbibliothek::kZuletzt) {
        MsgDlg(QStringLiteral("<alle> und <zuletzt verwendet> kann nicht umbenannt werden. Wählen Sie einen anderen Ordner aus."),
               MsgKind::Information);
        return;
    }
    OrdnerbaumModell modell;
    modell.laden(Ordnerbaum(m_db, Ordnerbaum::Art::Vorlagen).zeilen());
    OrdnerDialogeFenster(m_db, this).umbenennen(Ordnerbaum::Art::Vorlagen, nr, modell);
    baumLaden(nr);
}

void TOpenDocDlg::dokumenteVerschieben()
{
    const int von = gewaehlt();
    if (von == Vorlagenbibliothek::kAlle || von == Vorlagenbibliothek::kZuletzt) {
        MsgDlg(QStringLiteral("<alle> und <zuletzt verwendet> kann nicht verschoben werden. Wählen Sie bitte zuerst einen Ordner aus."),
               MsgKind::Information);
        return;
    }
    const auto ziel = OrdnerDialogeFenster(m_db, this).verschieben(Ordnerbaum::Art::Vorlagen, von);
    if (!ziel)
        return;
    {
        UnitOfWork uow(m_db);
        m_db.execute(QStringLiteral("update dokumentvorlagen set TREE_IDX=:NEUNR where TREE_IDX=:OLDNR"),
                     {{QStringLiteral("NEUNR"), ziel->nr}, {QStringLiteral("OLDNR"), von}});
        uow.commit();
    }
    if (m_wp.listeLaden)
        m_wp.listeLaden();
    MsgDlg(QStringLiteral("Die Dokumente aus Ordner ") + knotenName(von) + QStringLiteral(" wurden in den Ordner ") + ziel->bez
               + QStringLiteral(" verschoben."),
           MsgKind::Information);
}

void TOpenDocDlg::ordnerLoeschen()
{
    const int nr = gewaehlt();
    if (nr == Vorlagenbibliothek::kAlle || nr == Vorlagenbibliothek::kZuletzt) {
        MsgDlg(QStringLiteral("<alle> und <zuletzt verwendet> kann nicht gelöscht werden."), MsgKind::Information);
        return;
    }
    Ordnerbaum baum(m_db, Ordnerbaum::Art::Vorlagen);
    const int gruppe = Ordnerbaum::gruppeVon(nr);
    if (baum.anzahlHauptgruppen() <= 1 && baum.anzahlOrdner(gruppe) <= 1) {
        MsgDlg(QStringLiteral("Mindestens eine Hauptgruppe mit einem Ordner ist erforderlich. Löschen nicht möglich."), MsgKind::Information);
        return;
    }
    const QString name = knotenName(nr);
    const int anzahl = m_db.scalar(QStringLiteral("select Count(NR) as ANZ from DOKUMENTVORLAGEN where TREE_IDX=:INR"),
                                   {{QStringLiteral("INR"), nr}})
                           .toInt();
    if (anzahl > 0
        && MsgDlg(QString::number(anzahl) + QStringLiteral(" Dokument(e) in ") + name + QStringLiteral(" vorhanden\r\rDiese werden gelöscht!\r\r")
                      + QStringLiteral("Sind Sie sicher, dass Sie ") + name + QStringLiteral(" löschen wollen?"),
                  MsgKind::Confirmation, MsgButton::Yes | MsgButton::No)
               != mrYes)
        return;
    {
        UnitOfWork uow(m_db);
        if (anzahl > 0)
            m_db.execute(QStringLiteral("delete from DOKUMENTVORLAGEN where TREE_IDX=:INR"), {{QStringLiteral("INR"), nr}});
        baum.ordnerLoeschen(nr);
        if (baum.anzahlOrdner(gruppe) == 0)
            baum.gruppeLoeschen(gruppe);
        uow.commit();
    }
    baumLaden(Vorlagenbibliothek::kAlle);
    if (m_wp.listeLaden)
        m_wp.listeLaden();
}

}
