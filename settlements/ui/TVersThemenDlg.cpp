#include "settlements/ui/TVersThemenDlg.h"
#include "settlements/ui/Einzugslineal.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/db/Database.h"
#include "core/report/RtfText.h"
#include "core/ui/ThemeIcon.h"
#include "masterdata/ui/Fensterteile.h"

#include <QCheckBox>
#include <QFontComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QStyle>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextList>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace domv {

namespace {
constexpr int kId = Qt::UserRole;
constexpr int kHtp = Qt::UserRole + 1;
constexpr int kUtp = Qt::UserRole + 2;

QString rtfAusEditor(const QTextEdit* e)
{
    return e->document()->toPlainText().trimmed().isEmpty() ? QString() : QString::fromLatin1(report::rtfSchreiben(*e->document()));
}
}

TVersThemenDlg::TVersThemenDlg(Database& db, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
    , m_onr(AktuelleVersammlung::instanz().onr)
    , m_vernr(AktuelleVersammlung::instanz().vernr)
{
    setObjectName(QStringLiteral("VersThemenDlg"));
    setWindowTitle(QStringLiteral("Themen"));
    auto* bar = new QHBoxLayout;
    QPushButton* speichern = Fensterteile::barButton(bar, this, QStringLiteral("OKBtn"), QStringLiteral("&Thema speichern"));
    QPushButton* fertig = Fensterteile::barButton(bar, this, QStringLiteral("CancelBtn"), QStringLiteral("&Fertig"), QKeySequence(QStringLiteral("Ctrl+A")));
    bar->addStretch();

    m_kopf = new QLabel(AktuelleVersammlung::instanz().titelzeile, this);
    m_kopf->setObjectName(QStringLiteral("KopfLabel"));
    QFont f = m_kopf->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.2);
    m_kopf->setFont(f);

    auto knopf = [this](const char* name, const char* hinweis, QStyle::StandardPixmap bild) {
        auto* b = new QPushButton(style()->standardIcon(bild), QString(), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(QString::fromUtf8(hinweis));
        b->setAutoDefault(false);
        return b;
    };
    QPushButton* haupt = knopf("sbThHzf", "Tagesordnungspunkt hinzufügen", QStyle::SP_FileDialogNewFolder);
    QPushButton* unter = knopf("sbUThhzf", "Tagesordnungsunterpunkt  hinzufügen", QStyle::SP_FileIcon);
    QPushButton* loeschen = knopf("spLoeschen", "Thema löschen", QStyle::SP_TrashIcon);
    m_hoch = knopf("SpeedButton1", "Thema nach oben verschieben", QStyle::SP_ArrowUp);
    m_runter = knopf("SpeedButton2", "Thema nach unten verschieben", QStyle::SP_ArrowDown);
    auto* baumLeiste = new QHBoxLayout;
    for (QPushButton* b : {haupt, unter, loeschen, m_hoch, m_runter})
        baumLeiste->addWidget(b);
    baumLeiste->addStretch();
    m_baum = new QTreeWidget(this);
    m_baum->setObjectName(QStringLiteral("TreeView1"));
    m_baum->setHeaderHidden(true);
    m_baum->setMinimumWidth(320);
    auto* links = new QVBoxLayout;
    links->addLayout(baumLeiste);
    links->addWidget(m_baum, 1);

    m_kurzbez = Fensterteile::edit(this, QStringLiteral("DBEdit1"), 120);
    m_abstimmung = new QCheckBox(QStringLiteral("Über dieses Thema soll abgestimmt werden"), this);
    m_abstimmung->setObjectName(QStringLiteral("DBCheckBox1"));
    m_doppqual = new QCheckBox(QStringLiteral("Abstimmung nach doppelt qualifizierter Mehrheit"), this);
    m_doppqual->setObjectName(QStringLiteral("DBCheckBox3"));
    m_impbeschl = new QCheckBox(QStringLiteral("Thema in die Beschlusssammlung übernehmen"), this);
    m_impbeschl->setObjectName(QStringLiteral("DBCheckBox2"));

    // the description's formatting bar
    m_schrift = new QFontComboBox(this);
    m_schrift->setObjectName(QStringLiteral("FontName"));
    m_schrift->setToolTip(QStringLiteral("Schriftart"));
    m_schrift->setMinimumWidth(150);
    m_groesse = new QSpinBox(this);
    m_groesse->setObjectName(QStringLiteral("FontSize"));
    m_groesse->setToolTip(QStringLiteral("Schriftgröße"));
    m_groesse->setRange(6, 72);
    auto schalter = [this](const char* name, const char* hinweis, const QString& text, bool umschalten = true) {
        auto* b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(QString::fromUtf8(hinweis));
        b->setText(text);
        b->setCheckable(umschalten);
        return b;
    };
    m_fett = schalter("BoldButton", "Fett", QStringLiteral("F"));
    m_kursiv = schalter("ItalicButton", "Kursiv", QStringLiteral("K"));
    m_unterstrichen = schalter("UnderlineButton", "Unterstrichen", QStringLiteral("U"));
    m_links = schalter("LeftAlign", "Linksbündig", QStringLiteral("≡◂"));
    m_mitte = schalter("CenterAlign", "Mitte", QStringLiteral("≡"));
    m_rechts = schalter("RightAlign", "Rechtsbündig", QStringLiteral("▸≡"));
    m_aufzaehlung = schalter("BulletsButton", "Auszählungszeichen", QStringLiteral("•"));
    QToolButton* ausschneiden = schalter("CutButton", "Ausschneiden", QStringLiteral("Aus"), false);
    QToolButton* kopieren = schalter("CopyButton", "Kopieren", QStringLiteral("Kop"), false);
    QToolButton* einfuegen = schalter("PasteButton", "Einfügen", QStringLiteral("Einf"), false);
    const std::pair<QToolButton*, const char*> bilder[] = {{ausschneiden, "edit-cut"}, {kopieren, "edit-copy"}, {einfuegen, "edit-paste"}};
    for (const auto& [b, name] : bilder) {
        const QIcon bild = themeIcon(QString::fromLatin1(name));
        if (!bild.isNull())
            b->setIcon(bild);
    }
    QToolButton* leeren = schalter("ToolButton5", "Beschreibungstext leeren", QStringLiteral("Beschreibungstext leeren"), false);
    {
        QFont fb = m_fett->font();
        fb.setBold(true);
        m_fett->setFont(fb);
        QFont fk = m_kursiv->font();
        fk.setItalic(true);
        m_kursiv->setFont(fk);
        QFont fu = m_unterstrichen->font();
        fu.setUnderline(true);
        m_unterstrichen->setFont(fu);
    }
    auto* format = new QHBoxLayout;
    format->addWidget(m_schrift);
    format->addWidget(m_groesse);
    for (QToolButton* b : {m_fett, m_kursiv, m_unterstrichen, m_links, m_mitte, m_rechts, m_aufzaehlung, ausschneiden, kopieren, einfuegen})
        format->addWidget(b);
    format->addStretch();
    m_text = new QTextEdit(this);
    m_text->setObjectName(QStringLiteral("RichEdit1"));
    m_text->setAcceptRichText(true);
    m_lineal = new Einzugslineal(this);
    m_lineal->setRand(m_text->frameWidth() + int(m_text->document()->documentMargin()));
    m_position = new QLabel(this);
    m_position->setObjectName(QStringLiteral("StatusZeile"));
    m_zeichen = new QLabel(this);
    m_zeichen->setObjectName(QStringLiteral("StatusZeichen"));
    auto* status = new QHBoxLayout;
    auto* titel = new QLabel(QStringLiteral(" Themen und Tagesordnungspunkte (TOP)"), this);
    status->addWidget(titel);
    status->addStretch();
    status->addWidget(m_position);
    status->addWidget(m_zeichen);

    auto* rechts = new QVBoxLayout;
    rechts->addWidget(new QLabel(QStringLiteral("Kurzbeschreibung"), this));
    rechts->addWidget(m_kurzbez);
    rechts->addWidget(m_abstimmung);
    rechts->addWidget(m_doppqual);
    auto* leerenZeile = new QHBoxLayout;
    leerenZeile->addWidget(m_impbeschl);
    leerenZeile->addStretch();
    leerenZeile->addWidget(leeren);
    rechts->addLayout(leerenZeile);
    rechts->addLayout(format);
    rechts->addWidget(m_lineal);
    rechts->addWidget(m_text, 1);
    auto* mitte = new QHBoxLayout;
    mitte->addLayout(links);
    mitte->addLayout(rechts, 1);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(bar);
    lay->addWidget(m_kopf);
    lay->addLayout(mitte, 1);
    lay->addLayout(status);
    const QSize schirm = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableSize() : QSize(2048, 2048);
    setMinimumSize(std::min(998, schirm.width() - 40), std::min(722, schirm.height() - 60));
    setMaximumSize(2048, 2048);
    TVars::ApplyVistaLook(this);
    TVars::LoadFormPos(QStringLiteral("TVersThemenDlg"), this);

    connect(speichern, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { OKBtnClick(); }));
    connect(fertig, &QPushButton::clicked, this, [this] { accept(); });
    connect(haupt, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { sbThHzfClick(); }));
    connect(unter, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { sbUThhzfClick(); }));
    connect(loeschen, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { spLoeschenClick(); }));
    connect(m_hoch, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { verschieben(-1); }));
    connect(m_runter, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { verschieben(1); }));
    connect(leeren, &QToolButton::clicked, this, Fensterteile::geschuetzt(this, [this] { ToolButton5Click(); }));
    connect(m_baum, &QTreeWidget::currentItemChanged, this, Fensterteile::geschuetzt(this, [this] { TreeView1Change(); }));
    connect(m_kurzbez, &QLineEdit::editingFinished, this, [this] { DBEdit1Exit(); });
    connect(m_abstimmung, &QCheckBox::clicked, this, [this] { DBCheckBox1Click(); });

    connect(m_schrift, &QFontComboBox::currentFontChanged, this, [this](const QFont& font) {
        if (!m_laedt)
            zeichenFormat([&](QTextCharFormat& cf) { cf.setFontFamilies({font.family()}); });
    });
    connect(m_groesse, &QSpinBox::valueChanged, this, [this](int g) {
        if (!m_laedt)
            zeichenFormat([&](QTextCharFormat& cf) { cf.setFontPointSize(g); });
    });
    connect(m_fett, &QToolButton::clicked, this, [this](bool an) {
        zeichenFormat([&](QTextCharFormat& cf) { cf.setFontWeight(an ? QFont::Bold : QFont::Normal); });
    });
    connect(m_kursiv, &QToolButton::clicked, this, [this](bool an) { zeichenFormat([&](QTextCharFormat& cf) { cf.setFontItalic(an); }); });
    connect(m_unterstrichen, &QToolButton::clicked, this,
            [this](bool an) { zeichenFormat([&](QTextCharFormat& cf) { cf.setFontUnderline(an); }); });
    const std::pair<QToolButton*, Qt::Alignment> ausrichtungen[] = {
        {m_links, Qt::AlignLeft | Qt::AlignAbsolute}, {m_mitte, Qt::AlignHCenter}, {m_rechts, Qt::AlignRight | Qt::AlignAbsolute}};
    for (const auto& [b, a] : ausrichtungen) {
        const Qt::Alignment ausrichtung = a;
        connect(b, &QToolButton::clicked, this, [this, ausrichtung] {
            m_text->setAlignment(ausrichtung);
            editorAnzeigen();
        });
    }
    connect(m_aufzaehlung, &QToolButton::clicked, this, [this](bool an) {
        QTextCursor c = m_text->textCursor();
        if (an) {
            QTextListFormat lf;
            lf.setStyle(QTextListFormat::ListDisc);
            c.createList(lf);
        } else if (QTextList* l = c.currentList()) {
            QTextBlockFormat bf = c.blockFormat();
            l->remove(c.block());
            bf.setIndent(0);
            bf.setObjectIndex(-1);
            c.setBlockFormat(bf);
        }
        editorAnzeigen();
    });
    connect(ausschneiden, &QToolButton::clicked, m_text, &QTextEdit::cut);
    connect(kopieren, &QToolButton::clicked, m_text, &QTextEdit::copy);
    connect(einfuegen, &QToolButton::clicked, m_text, &QTextEdit::paste);
    connect(m_text, &QTextEdit::cursorPositionChanged, this, [this] { editorAnzeigen(); });
    connect(m_text, &QTextEdit::textChanged, this, [this] { editorAnzeigen(); });

    Versammlungen::standardThemenFallsLeer(m_db, m_onr, m_vernr);
    TVFuellen(0);
}

int TVersThemenDlg::markiertesThema() const
{
    const QTreeWidgetItem* i = m_baum->currentItem();
    return i ? i->data(0, kId).toInt() : 0;
}

void TVersThemenDlg::markieren(int themaId)
{
    for (QTreeWidgetItemIterator it(m_baum); *it; ++it)
        if ((*it)->data(0, kId).toInt() == themaId) {
            m_baum->setCurrentItem(*it);
            return;
        }
}

void TVersThemenDlg::TVFuellen(int knotenIndex)
{
    {
        QSignalBlocker b(m_baum);
        m_baum->clear();
        QTreeWidgetItem* eltern = nullptr;
        for (const Versammlungen::Thema& t : Versammlungen::themen(m_db, m_onr, m_vernr)) {
            auto* item = t.utp == 0 || !eltern ? new QTreeWidgetItem(m_baum) : new QTreeWidgetItem(eltern);
            if (t.utp == 0)
                eltern = item;
            item->setText(0, Versammlungen::knotenText(t));
            item->setIcon(0, style()->standardIcon(t.utp == 0 ? QStyle::SP_DirIcon : QStyle::SP_FileIcon));
            item->setData(0, kId, t.id);
            item->setData(0, kHtp, t.htp);
            item->setData(0, kUtp, t.utp);
        }
    }
    // the node at the absolute index of the fully listed tree
    int i = 0;
    QTreeWidgetItem* ziel = nullptr;
    for (QTreeWidgetItemIterator it(m_baum); *it; ++it, ++i)
        if (i == knotenIndex)
            ziel = *it;
    if (!ziel)
        ziel = m_baum->topLevelItem(0);
    m_thema = {};
    if (ziel) {
        ziel->setExpanded(true);
        if (ziel->parent())
            ziel->parent()->setExpanded(true);
        m_baum->setCurrentItem(ziel);
    }
}

bool TVersThemenDlg::themaGeaendert() const
{
    if (m_thema.id == 0)
        return false;
    return m_kurzbez->text() != m_thema.kurzbez || m_abstimmung->isChecked() != m_thema.abstimmung
        || m_impbeschl->isChecked() != m_thema.impbeschl || (m_abstimmung->isChecked() && m_doppqual->isChecked()) != m_thema.doppqual
        || m_text->document()->isModified();
}

void TVersThemenDlg::OKBtnClick()
{
    if (m_thema.id == 0)
        return;
    Versammlungen::Thema t = m_thema;
    t.kurzbez = m_kurzbez->text();
    t.abstimmung = m_abstimmung->isChecked();
    t.impbeschl = m_impbeschl->isChecked();
    t.doppqual = t.abstimmung && m_doppqual->isChecked();
    t.text = m_text->document()->isModified() ? rtfAusEditor(m_text) : m_thema.text;
    Versammlungen::themaSpeichern(m_db, t);
    m_thema = Versammlungen::thema(m_db, t.id);
    m_text->document()->setModified(false);
    if (QTreeWidgetItem* i = m_baum->currentItem())
        i->setText(0, Versammlungen::knotenText(m_thema));
}

void TVersThemenDlg::themaLaden(int id)
{
    m_laedt = true;
    m_thema = Versammlungen::thema(m_db, id);
    m_kurzbez->setText(m_thema.kurzbez);
    m_abstimmung->setChecked(m_thema.abstimmung);
    m_impbeschl->setChecked(m_thema.impbeschl);
    m_doppqual->setChecked(m_thema.abstimmung && m_thema.doppqual);
    m_doppqual->setEnabled(m_thema.abstimmung);
    m_text->clear();
    if (m_thema.text.startsWith(QLatin1String("{\\rtf"))) {
        try {
            report::rtfLesen(*m_text->document(), m_thema.text.toLatin1());
        } catch (const std::exception&) {
            m_text->setPlainText(m_thema.text);
        }
    } else {
        m_text->setPlainText(m_thema.text);
    }
    m_text->document()->setModified(false);
    m_laedt = false;
    editorAnzeigen();
}

void TVersThemenDlg::TreeView1Change()
{
    if (themaGeaendert())
        OKBtnClick();
    QTreeWidgetItem* i = m_baum->currentItem();
    const bool da = i != nullptr;
    m_kurzbez->setEnabled(da);
    m_text->setEnabled(da);
    if (!da) {
        m_thema = {};
        return;
    }
    themaLaden(i->data(0, kId).toInt());
    const int htp = i->data(0, kHtp).toInt();
    const int utp = i->data(0, kUtp).toInt();
    m_hoch->setEnabled(!(utp == 0 && htp == 1) && utp != 1);
    const bool letzterUnterpunkt = utp != 0 && i->parent() && i->parent()->indexOfChild(i) == i->parent()->childCount() - 1;
    const bool letzterHauptpunkt = utp == 0 && m_baum->indexOfTopLevelItem(i) == m_baum->topLevelItemCount() - 1;
    m_runter->setEnabled(!letzterUnterpunkt && !letzterHauptpunkt);
    if (utp == 0)
        i->setExpanded(true);
}

void TVersThemenDlg::DBEdit1Exit()
{
    QTreeWidgetItem* i = m_baum->currentItem();
    if (!i || m_thema.id == 0)
        return;
    const QString alt = i->text(0);
    i->setText(0, alt.left(alt.indexOf(u' ') + 1) + m_kurzbez->text());
}

void TVersThemenDlg::DBCheckBox1Click()
{
    if (!m_abstimmung->isChecked())
        m_doppqual->setChecked(false);
    m_doppqual->setEnabled(m_abstimmung->isChecked());
}

void TVersThemenDlg::ToolButton5Click()
{
    if (m_thema.id == 0)
        return;
    m_text->clear();
    m_text->document()->setModified(true);
    OKBtnClick();
}

void TVersThemenDlg::sbThHzfClick()
{
    if (themaGeaendert())
        OKBtnClick();
    Versammlungen::hauptpunktHinzufuegen(m_db, m_onr, m_vernr);
    TVFuellen(0);
}

void TVersThemenDlg::sbUThhzfClick()
{
    QTreeWidgetItem* i = m_baum->currentItem();
    if (!i) {
        MsgDlg(QStringLiteral("Bitte wählen Sie ein Haupthema aus der Liste aus um ein Unterpunkt einzufügen."), MsgKind::Information);
        return;
    }
    if (themaGeaendert())
        OKBtnClick();
    const int htp = i->data(0, kHtp).toInt();
    const int utp = Versammlungen::unterpunktHinzufuegen(m_db, m_onr, m_vernr, htp);
    TVFuellen(0);
    for (const Versammlungen::Thema& t : Versammlungen::themen(m_db, m_onr, m_vernr))
        if (t.htp == htp && t.utp == utp)
            markieren(t.id);
}

void TVersThemenDlg::spLoeschenClick()
{
    QTreeWidgetItem* i = m_baum->currentItem();
    if (!i) {
        MsgDlg(QStringLiteral("Bitte wählen Sie ein Thema aus der Liste aus um es zu löschen."), MsgKind::Information);
        return;
    }
    const int htp = i->data(0, kHtp).toInt();
    const int utp = i->data(0, kUtp).toInt();
    m_thema = {}; // the item goes: nothing of it is stored afterwards
    if (!Versammlungen::themaLoeschen(m_db, m_onr, m_vernr, i->data(0, kId).toInt())) {
        MsgDlg(QStringLiteral("Der Tagesordnungspunkt kann nicht gelöscht werden. Zu der Versammlung MUSS mindestens ein Thema vorhanden sein."),
               MsgKind::Information);
        themaLaden(i->data(0, kId).toInt());
        return;
    }
    TVFuellen(0);
    if (utp != 0)
        for (const Versammlungen::Thema& t : Versammlungen::themen(m_db, m_onr, m_vernr))
            if (t.htp == htp && t.utp == 0)
                markieren(t.id);
}

void TVersThemenDlg::verschieben(int richtung)
{
    QTreeWidgetItem* i = m_baum->currentItem();
    if (!i) {
        MsgDlg(QStringLiteral("Bitte wählen Sie ein Thema aus der Liste aus um es zu verschieben."), MsgKind::Information);
        return;
    }
    if (themaGeaendert())
        OKBtnClick();
    const int id = i->data(0, kId).toInt();
    if (!Versammlungen::verschieben(m_db, m_onr, m_vernr, id, richtung))
        return;
    TVFuellen(0);
    markieren(id);
}

void TVersThemenDlg::zeichenFormat(const std::function<void(QTextCharFormat&)>& aendern)
{
    QTextCharFormat cf;
    aendern(cf);
    QTextCursor c = m_text->textCursor();
    if (c.hasSelection())
        c.mergeCharFormat(cf);
    m_text->mergeCurrentCharFormat(cf);
    m_text->setFocus();
}

void TVersThemenDlg::editorAnzeigen()
{
    // the bar shows the attributes at the caret without acting on them
    const bool vorher = m_laedt;
    m_laedt = true;
    const QTextCursor c = m_text->textCursor();
    const QTextCharFormat cf = c.charFormat();
    m_fett->setChecked(cf.fontWeight() >= QFont::Bold);
    m_kursiv->setChecked(cf.fontItalic());
    m_unterstrichen->setChecked(cf.fontUnderline());
    m_aufzaehlung->setChecked(c.currentList() != nullptr);
    const Qt::Alignment a = m_text->alignment();
    m_links->setChecked(a & Qt::AlignLeft);
    m_mitte->setChecked(a & Qt::AlignHCenter);
    m_rechts->setChecked(a & Qt::AlignRight);
    const double groesse = cf.fontPointSize() > 0 ? cf.fontPointSize() : m_text->document()->defaultFont().pointSizeF();
    m_groesse->setValue(qRound(groesse));
    const QStringList familien = cf.fontFamilies().toStringList();
    m_schrift->setCurrentFont(QFont(familien.isEmpty() ? m_text->document()->defaultFont().family() : familien.first()));
    m_lineal->setzen(c.blockFormat());
    m_position->setText(QString::asprintf(" Zeile: %3d   Spalte: %3d", c.blockNumber() + 1, c.positionInBlock() + 1));
    const QString text = m_text->toPlainText();
    m_zeichen->setText(QStringLiteral(" Zeichen: ") + QString::number(text.size() - text.count(u'\n')));
    m_laedt = vorher;
}

}
