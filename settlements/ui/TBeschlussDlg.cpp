#include "settlements/ui/TBeschlussDlg.h"
#include "settlements/ui/TBeschlussVermerkDlg.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/WindowRegistry.h"
#include "core/db/Database.h"
#include "masterdata/ui/Eingaben.h"
#include "masterdata/ui/Datumsfeld.h"
#include "masterdata/ui/Fensterteile.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QDesktopServices>
#include <QListWidget>
#include <QUrl>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace domv {

namespace {
const QString kTextFehlt = QStringLiteral("Bitte einen Text eingeben.");
}

TBeschlussDlg::TBeschlussDlg(Database& db, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
{
    setObjectName(QStringLiteral("BeschlussDlg"));
    setWindowTitle(QStringLiteral("Beschluss oder Regelung"));
    const Fensterteile::Leiste leiste = Fensterteile::editorLeiste(this, 445, QStringLiteral(" &Hilfe"));

    m_lfdnr = Fensterteile::edit(this, QStringLiteral("LFDNR"), 9);
    m_lfdnr->setMaximumWidth(90);
    m_art = new QComboBox(this);
    m_art->setObjectName(QStringLiteral("ArtCBox"));
    for (int i = 0; i < Beschluesse::kArten; ++i)
        m_art->addItem(Beschluesse::artLang(i));
    m_gehoertZu = Fensterteile::edit(this, QStringLiteral("GEHOERTZU"), 9);
    m_gehoertZu->setMaximumWidth(90);
    m_datum = new Datumsfeld(this);
    m_datum->setObjectName(QStringLiteral("DATUM"));
    m_ort = Fensterteile::edit(this, QStringLiteral("ORT"), 90);
    m_thema = Fensterteile::edit(this, QStringLiteral("THEMA"), 255);
    m_stichwort = Fensterteile::auswahlliste(this, QStringLiteral("THEMA_INDEX"), 60);
    m_text = new QPlainTextEdit(this);
    m_text->setObjectName(QStringLiteral("TEXT"));
    m_vermerk = new QPlainTextEdit(this);
    m_vermerk->setObjectName(QStringLiteral("VERMERK"));
    m_vermerk->setMaximumHeight(80);
    auto* frage = new QToolButton(this);
    frage->setObjectName(QStringLiteral("SpeedButton1"));
    frage->setText(QStringLiteral("?"));
    m_bearbeiter = Fensterteile::auswahlliste(this, QStringLiteral("BEARBEITER"), 60);
    m_am = new Datumsfeld(this);
    m_am->setObjectName(QStringLiteral("DATUM_BEARBEITET"));

    auto* kopf = new QHBoxLayout;
    kopf->addWidget(m_lfdnr);
    kopf->addWidget(Fensterteile::label(this, QStringLiteral("Art:"), m_art));
    kopf->addWidget(m_art, 1);
    kopf->addWidget(Fensterteile::label(this, QStringLiteral("Gehört zu Lfd. Nr.:"), m_gehoertZu));
    kopf->addWidget(m_gehoertZu);
    auto* vermerk = new QHBoxLayout;
    vermerk->addWidget(m_vermerk, 1);
    vermerk->addWidget(frage, 0, Qt::AlignTop);
    auto* bearbeiter = new QHBoxLayout;
    bearbeiter->addWidget(m_bearbeiter, 1);
    bearbeiter->addWidget(Fensterteile::label(this, QStringLiteral("am"), m_am));
    bearbeiter->addWidget(m_am);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Lfd. Nr.:"), kopf);
    form->addRow(QStringLiteral("Datum:"), m_datum);
    form->addRow(QStringLiteral("Ort:"), m_ort);
    form->addRow(QStringLiteral("Thema:"), m_thema);
    form->addRow(QStringLiteral("Stichwort:"), m_stichwort);
    form->addRow(QStringLiteral("Wortlaut:"), m_text);
    form->addRow(QStringLiteral("Vermerk:"), vermerk);
    form->addRow(QStringLiteral("Eingetragen von:"), bearbeiter);
    m_dokumente = new QListWidget(this);
    m_dokumente->setObjectName(QStringLiteral("DokumenteGrid"));
    m_dokumente->setMaximumHeight(90);
    auto* dokKnoepfe = new QVBoxLayout;
    const char* const dokNamen[] = {"DokAddButton", "DokPreviewButton", "DokDelButton", "DokEdButton"};
    const char* const dokTexte[] = {"&Hinzufügen", "&Vorschau", "&Entfernen", "&Bearbeiten"};
    const char* const dokHinweise[] = {"Dokument hinzufügen", "Dokument Vorschau", "Dokument entfernen", "Dokument bearbeiten"};
    for (int i = 0; i < 4; ++i) {
        QPushButton* b = Fensterteile::knopf(this, QString::fromLatin1(dokNamen[i]), QString::fromUtf8(dokTexte[i]), QString::fromUtf8(dokHinweise[i]));
        dokKnoepfe->addWidget(b);
        m_dokKnoepfe << b;
    }
    auto* dok = new QHBoxLayout;
    dok->addWidget(m_dokumente, 1);
    dok->addLayout(dokKnoepfe);
    form->addRow(QStringLiteral("Dokumente:"), dok);
    m_vermerke = new QTableWidget(0, 3, this);
    m_vermerke->setObjectName(QStringLiteral("VermerkGrid"));
    m_vermerke->setHorizontalHeaderLabels({QStringLiteral("Datum"), QStringLiteral("Vermerk"), QStringLiteral("Bearbeiter")});
    m_vermerke->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_vermerke->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_vermerke->setSelectionMode(QAbstractItemView::SingleSelection);
    m_vermerke->verticalHeader()->setVisible(false);
    m_vermerke->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_vermerke->setMaximumHeight(110);
    auto* vKnoepfe = new QVBoxLayout;
    const char* const vNamen[] = {"ButtonVermerkNeu", "ButtonVermerkBearbeiten", "ButtonVermerkLoeschen"};
    const char* const vTexte[] = {"&Hinzufügen", "&Bearbeiten", "&Entfernen"};
    const char* const vHinweise[] = {"Vermerk hinzufügen", "Vermerk bearbeiten", "Vermerk entfernen"};
    for (int i = 0; i < 3; ++i) {
        QPushButton* b = Fensterteile::knopf(this, QString::fromLatin1(vNamen[i]), QString::fromUtf8(vTexte[i]), QString::fromUtf8(vHinweise[i]));
        vKnoepfe->addWidget(b);
        m_vermerkKnoepfe << b;
    }
    auto* vZeile = new QHBoxLayout;
    vZeile->addWidget(m_vermerke, 1);
    vZeile->addLayout(vKnoepfe);
    form->addRow(QStringLiteral("Neue Vermerke zur Lfd. Nr.:"), vZeile);
    connect(m_vermerkKnoepfe[0], &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { ButtonVermerkNeuClick(); }));
    connect(m_vermerkKnoepfe[1], &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { ButtonVermerkBearbeitenClick(); }));
    connect(m_vermerke, &QTableWidget::cellDoubleClicked, this, Fensterteile::geschuetzt(this, [this] { ButtonVermerkBearbeitenClick(); }));
    connect(m_vermerkKnoepfe[2], &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { ButtonVermerkLoeschenClick(); }));
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(leiste.layout);
    lay->addLayout(form, 1);
    resize(760, 760);
    dokumentOeffnen = [](const QString& pfad) { return QDesktopServices::openUrl(QUrl::fromLocalFile(pfad)); };
    connect(m_dokKnoepfe[0], &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { DokAddButtonClick(); }));
    connect(m_dokKnoepfe[1], &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { DokPreviewButtonClick(); }));
    connect(m_dokKnoepfe[2], &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { DokDelButtonClick(); }));
    connect(m_dokKnoepfe[3], &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { DokEdButtonClick(); }));
    TVars::ApplyVistaLook(this);

    if (Vars) {
        QStringList namen;
        Vars->LoadStatusMemo(namen, QStringLiteral("TERMBEAR"), m_db);
        m_bearbeiter->addItems(namen);
        m_bearbeiterNamen = namen;
    }
    vermerkDialog = [this](int lfdnr, const QString& thema, Beschluesse::Vermerk& v) {
        TBeschlussVermerkDlg d(m_bearbeiterNamen, this);
        return d.bearbeiten(lfdnr, thema, v);
    };
    connect(leiste.ok, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] {
        if (Speichern())
            accept();
    }));
    connect(leiste.abbruch, &QPushButton::clicked, this, [this] {
        m_gespeichert = true; // cancelled: nothing to ask
        reject();
    });
    connect(frage, &QToolButton::clicked, this, [this] { hinweis(); });
}

void TBeschlussDlg::hinweis()
{
    MsgDlg(QStringLiteral("Einträge wie z.B:\r\r") + QStringLiteral("mehrheitlich angenommen\rabgelehnt\rrechtskräftig\rangefochten mit Klage..."),
           MsgKind::Information);
    m_vermerk->setFocus();
}

void TBeschlussDlg::vorbereiten(const Beschluesse::Beschluss& b, int bisher, const QStringList& stichwoerter)
{
    m_b = b;
    m_bisher = bisher;
    m_gespeichert = false;
    m_stichwort->clear();
    m_stichwort->addItems(stichwoerter);
    m_lfdnr->setText(QString::number(b.lfdnr));
    m_art->setCurrentIndex(std::clamp(b.art, 0, Beschluesse::kArten - 1));
    m_gehoertZu->setText(b.gehoertZu.isValid() && !b.gehoertZu.isNull() ? b.gehoertZu.toString() : QString());
    m_datum->setDatum(b.datum);
    m_ort->setText(b.ort);
    m_thema->setText(b.thema);
    m_stichwort->setEditText(b.stichwort);
    m_text->setPlainText(b.text);
    m_vermerk->setPlainText(b.vermerk);
    if (bisher == 0 && b.bearbeiter.isEmpty() && m_bearbeiter->count() > 0)
        m_bearbeiter->setCurrentIndex(0);
    else
        m_bearbeiter->setEditText(b.bearbeiter);
    m_am->setDatum(b.datumBearbeitet);
    // documents hang on a stored entry: a new one gets them once it is saved
    for (QPushButton* k : m_dokKnoepfe)
        k->setEnabled(bisher > 0);
    m_dokumente->setEnabled(bisher > 0);
    for (QPushButton* k : m_vermerkKnoepfe)
        k->setEnabled(bisher > 0);
    m_vermerke->setEnabled(bisher > 0);
    dokumenteLaden();
    vermerkeLaden();
    m_geladen = ausFeldern();
    m_thema->setFocus();
}

bool TBeschlussDlg::Neu(int onr, const QStringList& stichwoerter)
{
    vorbereiten(Beschluesse::neu(m_db, onr), 0, stichwoerter);
    return exec() == QDialog::Accepted;
}

bool TBeschlussDlg::NeuZugehoerig(int onr, int lfdnr, const QStringList& stichwoerter)
{
    vorbereiten(Beschluesse::neuZugehoerig(m_db, onr, lfdnr), 0, stichwoerter);
    return exec() == QDialog::Accepted;
}

bool TBeschlussDlg::Bearbeiten(int onr, int lfdnr, const QStringList& stichwoerter)
{
    vorbereiten(Beschluesse::lesen(m_db, onr, lfdnr), lfdnr, stichwoerter);
    return exec() == QDialog::Accepted;
}

Beschluesse::Beschluss TBeschlussDlg::ausFeldern() const
{
    Beschluesse::Beschluss b = m_b;
    b.lfdnr = m_lfdnr->text().trimmed().toInt();
    b.art = m_art->currentIndex();
    bool ok = false;
    const int geh = m_gehoertZu->text().trimmed().toInt(&ok);
    b.gehoertZu = ok ? QVariant(geh) : QVariant();
    b.datum = m_datum->datum();
    b.ort = m_ort->text().trimmed();
    b.thema = m_thema->text().trimmed();
    b.stichwort = m_stichwort->currentText().trimmed();
    b.text = m_text->toPlainText();
    b.vermerk = m_vermerk->toPlainText();
    b.bearbeiter = m_bearbeiter->currentText().trimmed();
    b.datumBearbeitet = m_am->datum();
    return b;
}

bool TBeschlussDlg::geaendert() const
{
    const Beschluesse::Beschluss a = ausFeldern();
    const Beschluesse::Beschluss& g = m_geladen;
    return a.lfdnr != g.lfdnr || a.art != g.art || a.gehoertZu != g.gehoertZu || a.datum != g.datum || a.ort != g.ort
        || a.thema != g.thema || a.stichwort != g.stichwort || a.text != g.text || a.vermerk != g.vermerk
        || a.bearbeiter != g.bearbeiter || a.datumBearbeitet != g.datumBearbeitet;
}

bool TBeschlussDlg::Speichern()
{
    if (!m_datum->gueltig() || !m_am->gueltig()) {
        MsgDlg(QStringLiteral("Bitte ein gültiges Datum eingeben."), MsgKind::Information);
        (m_datum->gueltig() ? m_am : m_datum)->setFocus();
        return false;
    }
    const Beschluesse::Beschluss b = ausFeldern();
    if (b.text.trimmed().isEmpty()) {
        MsgDlg(kTextFehlt, MsgKind::Information);
        m_text->setFocus();
        return false;
    }
    if (b.thema.isEmpty()) {
        MsgDlg(kTextFehlt, MsgKind::Information);
        m_thema->setFocus();
        return false;
    }
    const QString nummer = Beschluesse::lfdNrPruefen(m_db, b.onr, b.lfdnr, m_bisher);
    if (!nummer.isEmpty()) {
        MsgDlg(nummer, MsgKind::Information);
        m_lfdnr->setFocus();
        return false;
    }
    Beschluesse::speichern(m_db, b, m_bisher);
    m_b = b;
    m_gespeichert = true;
    return true;
}

void TBeschlussDlg::dokumenteLaden()
{
    m_dokumente->clear();
    if (m_bisher <= 0)
        return;
    for (const Beschluesse::Dokument& d : Beschluesse::dokumente(m_db, m_b.onr, m_bisher)) {
        auto* item = new QListWidgetItem(d.pfad, m_dokumente);
        item->setData(Qt::UserRole, d.nr);
    }
    if (m_dokumente->count() > 0)
        m_dokumente->setCurrentRow(0);
}

void TBeschlussDlg::vermerkeLaden()
{
    m_vermerke->setRowCount(0);
    m_vermerkZeilen = m_bisher > 0 ? Beschluesse::vermerke(m_db, m_b.onr, m_bisher) : QList<Beschluesse::Vermerk>{};
    for (const Beschluesse::Vermerk& v : m_vermerkZeilen) {
        const int r = m_vermerke->rowCount();
        m_vermerke->insertRow(r);
        m_vermerke->setItem(r, 0, new QTableWidgetItem(v.datum.toString(QStringLiteral("dd.MM.yyyy"))));
        m_vermerke->setItem(r, 1, new QTableWidgetItem(v.text.simplified()));
        m_vermerke->setItem(r, 2, new QTableWidgetItem(v.bearbeiter));
    }
    if (m_vermerke->rowCount() > 0)
        m_vermerke->setCurrentCell(0, 0);
}

void TBeschlussDlg::ButtonVermerkNeuClick()
{
    Beschluesse::Vermerk v;
    v.bearbeiter = m_bearbeiter->currentText().trimmed();
    v.datum = QDate::currentDate();
    if (!vermerkDialog(m_bisher, m_thema->text(), v))
        return;
    v.nr = 0;
    Beschluesse::vermerkSpeichern(m_db, m_b.onr, m_bisher, v);
    vermerkeLaden();
}

void TBeschlussDlg::ButtonVermerkBearbeitenClick()
{
    const int r = m_vermerke->currentRow();
    if (r < 0 || r >= m_vermerkZeilen.size()) {
        MsgDlg(QStringLiteral("Kein Eintrag in der Liste. Funktion nicht möglich."), MsgKind::Information);
        return;
    }
    Beschluesse::Vermerk v = m_vermerkZeilen[r];
    if (!vermerkDialog(m_bisher, m_thema->text(), v))
        return;
    Beschluesse::vermerkSpeichern(m_db, m_b.onr, m_bisher, v);
    vermerkeLaden();
}

void TBeschlussDlg::ButtonVermerkLoeschenClick()
{
    const int r = m_vermerke->currentRow();
    if (r < 0 || r >= m_vermerkZeilen.size()) {
        MsgDlg(QStringLiteral("Kein Eintrag in der Liste. Funktion nicht möglich."), MsgKind::Information);
        return;
    }
    if (MsgDlg(QStringLiteral("Markierten Vermerk wirklich Löschen?"), MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) != mrYes)
        return;
    Beschluesse::vermerkLoeschen(m_db, m_vermerkZeilen[r].nr);
    vermerkeLaden();
}

QString TBeschlussDlg::markiertesDokument() const
{
    const QListWidgetItem* i = m_dokumente->currentItem();
    if (!i)
        MsgDlg(QStringLiteral("Kein Eintrag in der Liste. Funktion nicht möglich."), MsgKind::Information);
    return i ? i->text() : QString();
}

void TBeschlussDlg::DokAddButtonClick()
{
    const QString pfad = Eingaben::dateiWahl()(this, QStringLiteral("Dokument hinzufügen"),
                                               QStringLiteral("Dokumente (*.doc *.docx *.odt *.pdf *.rtf *.txt);;Bilddateien (*.bmp *.jpg *.png);;"
                                                              "Excel Arbeitsblätter (*.xls *.xlsx);;Alle Dateien (*)"),
                                               QString());
    if (pfad.isEmpty())
        return;
    Beschluesse::dokumentHinzufuegen(m_db, m_b.onr, m_bisher, pfad);
    dokumenteLaden();
    m_dokumente->setCurrentRow(m_dokumente->count() - 1);
}

void TBeschlussDlg::DokDelButtonClick()
{
    if (markiertesDokument().isEmpty())
        return;
    Beschluesse::dokumentEntfernen(m_db, m_dokumente->currentItem()->data(Qt::UserRole).toInt());
    dokumenteLaden();
}

void TBeschlussDlg::DokEdButtonClick()
{
    const QString pfad = markiertesDokument();
    if (pfad.isEmpty())
        return;
    const QString fehler = Beschluesse::dokumentPruefen(pfad, false);
    if (!fehler.isEmpty()) {
        MsgDlg(fehler, MsgKind::Information);
        return;
    }
    if (!dokumentOeffnen(pfad))
        MsgDlg(QStringLiteral("Für die Datei ") + pfad + QStringLiteral(" ist kein Programm eingerichtet, das sie öffnen kann."),
               MsgKind::Information);
}

void TBeschlussDlg::DokPreviewButtonClick()
{
    const QString pfad = markiertesDokument();
    if (pfad.isEmpty())
        return;
    const QString fehler = Beschluesse::dokumentPruefen(pfad, true);
    if (!fehler.isEmpty()) {
        MsgDlg(fehler, MsgKind::Information);
        return;
    }
    QVariantMap f{{QStringLiteral("Dokument"), pfad},
                  {QStringLiteral("Aufrufer"), QVariant::fromValue<QObject*>(this)},
                  {QStringLiteral("Titel"), QStringLiteral("Dokumentenvorschau - ") + QFileInfo(pfad).fileName()}};
    WindowRegistry::instance().open(QStringLiteral("TDocPreview"), f, QStringLiteral("Vorschau"));
}

void TBeschlussDlg::closeEvent(QCloseEvent* e)
{
    // the close box after changes asks; "Ja" closes only when the entry could be saved
    if (!m_gespeichert && result() != QDialog::Accepted && geaendert()) {
        if (MsgDlg(QStringLiteral("Änderungen speichern?"), MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) == mrYes) {
            e->ignore();
            if (Speichern())
                accept();
            return;
        }
    }
    QDialog::closeEvent(e);
}

}
