#include "shell/ui/TFileCtrls.h"
#include "core/TVars.h"
#include "core/ui/DialogBar.h"

#include <QComboBox>
#include <QDir>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStorageInfo>
#include <QVBoxLayout>

namespace domv {

TFileCtrls* TFileCtrls::FileCtrls = nullptr;

TFileCtrls::TFileCtrls(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FileCtrls"));
    setWindowTitle(QStringLiteral("Datei öffnen"));
    auto* lay = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    m_oeffnen = addBarButton(bar, this, QStringLiteral("OKBtn"), QStringLiteral("&Öffnen"), QKeySequence(QStringLiteral("Ctrl+O")));
    m_abbruch = addBarButton(bar, this, QStringLiteral("CancelBtn"), QStringLiteral("&Abbruch"),
                             QKeySequence(QStringLiteral("Ctrl+A")));
    bar->addStretch();
    lay->addLayout(bar);

    auto* grid = new QGridLayout;
    m_dateiName = new QLineEdit(QStringLiteral("*.doc"), this);
    m_dateiName->setObjectName(QStringLiteral("FileEdit"));
    m_dateiName->installEventFilter(this);
    m_dateiListe = new QListWidget(this);
    m_dateiListe->setObjectName(QStringLiteral("FileListBox1"));
    m_pfad = new QLabel(this);
    m_pfad->setObjectName(QStringLiteral("PathLabel"));
    m_ordnerListe = new QListWidget(this);
    m_ordnerListe->setObjectName(QStringLiteral("DirectoryListBox1"));
    m_dateitypen = new QComboBox(this);
    m_dateitypen->setObjectName(QStringLiteral("FilterComboBox1"));
    m_laufwerke = new QComboBox(this);
    m_laufwerke->setObjectName(QStringLiteral("DriveComboBox1"));
    auto label = [this](const QString& t, QWidget* buddy) {
        auto* l = new QLabel(t, this);
        l->setBuddy(buddy);
        return l;
    };
    grid->addWidget(label(QStringLiteral("&Dateiname:"), m_dateiName), 0, 0);
    grid->addWidget(label(QStringLiteral("&Verzeichnisse"), m_ordnerListe), 0, 1);
    grid->addWidget(m_dateiName, 1, 0);
    grid->addWidget(m_pfad, 1, 1);
    grid->addWidget(m_dateiListe, 2, 0);
    grid->addWidget(m_ordnerListe, 2, 1);
    grid->addWidget(label(QStringLiteral("Datei&typen:"), m_dateitypen), 3, 0);
    grid->addWidget(label(QStringLiteral("&Laufwerke:"), m_laufwerke), 3, 1);
    grid->addWidget(m_dateitypen, 4, 0);
    grid->addWidget(m_laufwerke, 4, 1);
    m_dateiListe->setMinimumSize(220, 200);
    m_ordnerListe->setMinimumSize(220, 200);
    lay->addLayout(grid);

    for (const QStorageInfo& v : QStorageInfo::mountedVolumes())
        if (v.isValid() && v.isReady() && !v.rootPath().startsWith(QStringLiteral("/proc"))
            && !v.rootPath().startsWith(QStringLiteral("/sys")))
            m_laufwerke->addItem(v.rootPath());
    if (m_laufwerke->findText(QDir::rootPath()) < 0)
        m_laufwerke->insertItem(0, QDir::rootPath());

    setFilter(QStringLiteral("Word-Dokumente (*.doc)|*.doc|Dokumentvorlagen (*.dot)|*.dot|Rich Text Format (*.rtf)|*.rtf|"
                             "Textdateien (*.txt)|*.txt|Microsoft Excel (*.xls)|*.xls|Alle Dateien (*.*)|*.*"));
    setDirectory(QDir::homePath());

    connect(m_laufwerke, &QComboBox::activated, this, [this](int i) { setDirectory(m_laufwerke->itemText(i)); });
    connect(m_ordnerListe, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* it) {
        setDirectory(QDir(m_dir).absoluteFilePath(it->text()));
    });
    connect(m_dateitypen, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i < 0)
            return;
        m_mask = m_dateitypen->itemData(i).toString();
        fillFiles();
    });
    connect(m_dateiListe, &QListWidget::currentTextChanged, this, [this](const QString& t) {
        if (!t.isEmpty())
            m_dateiName->setText(t);
    });
    connect(m_dateiListe, &QListWidget::itemDoubleClicked, this, [this] { openChosenFile(); });
    connect(m_oeffnen, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_abbruch, &QPushButton::clicked, this, &QDialog::reject);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    TVars::ApplyVistaLook(this);
}

void TFileCtrls::setFilter(const QString& filter)
{
    QSignalBlocker block(m_dateitypen);
    m_dateitypen->clear();
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (int i = 0; i + 1 < parts.size(); i += 2)
        m_dateitypen->addItem(parts[i], parts[i + 1]);
    m_dateitypen->setCurrentIndex(m_dateitypen->count() ? 0 : -1);
    m_mask = m_dateitypen->count() ? m_dateitypen->itemData(0).toString() : QStringLiteral("*.*");
    fillFiles();
}

void TFileCtrls::setDirectory(const QString& folder)
{
    m_dir = QDir(folder).absolutePath();
    m_pfad->setText(QDir::toNativeSeparators(m_dir));
    fillDirectories();
    fillFiles();
}

void TFileCtrls::fillDirectories()
{
    m_ordnerListe->clear();
    QDir d(m_dir);
    if (!d.isRoot())
        m_ordnerListe->addItem(QStringLiteral(".."));
    m_ordnerListe->addItems(d.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase));
}

void TFileCtrls::fillFiles()
{
    if (m_dir.isEmpty())
        return;
    m_dateiListe->clear();
    QFileIconProvider icons;
    // "*.*" of the Windows masks means every file.
    QStringList masks = m_mask.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString& m : masks)
        if (m == QStringLiteral("*.*"))
            m = QStringLiteral("*");
    const QFileInfoList files = QDir(m_dir).entryInfoList(masks, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& f : files)
        m_dateiListe->addItem(new QListWidgetItem(icons.icon(f), f.fileName()));
}

QString TFileCtrls::ordner() const
{
    return m_pfad->text();
}

QString TFileCtrls::dateiName() const
{
    return m_dateiName->text();
}

void TFileCtrls::applyPathOrMask(const QString& text)
{
    const QFileInfo fi(QDir(m_dir), text);
    if (fi.isDir()) {
        setDirectory(fi.absoluteFilePath());
        return;
    }
    const QString folder = fi.absolutePath();
    if (fi.fileName().contains(QLatin1Char('*')) || fi.fileName().contains(QLatin1Char('?'))) {
        if (QFileInfo(folder).isDir() && folder != m_dir)
            setDirectory(folder);
        m_mask = fi.fileName();
        fillFiles();
    }
}

void TFileCtrls::openChosenFile()
{
    if (m_dateiListe->count() > 0)
        accept();
}

bool TFileCtrls::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_dateiName && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            applyPathOrMask(m_dateiName->text());
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

}
