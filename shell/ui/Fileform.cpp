/*
 * Lets the user pick a file by drive, folder and file type, or by typing a path or mask. Two
 * values drive what is listed: m_dir for the folder and m_mask for the file pattern. setDirectory,
 * setFilter and applyPathOrMask change them and then refill the lists from disk. The dialog itself
 * opens no file; it ends with accept or reject and leaves the chosen name in FileEdit.
 */
#include "shell/ui/Fileform.h"
#include "core/TVars.h"
#include "shell/ui/DialogBar.h"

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
    OKBtn = addBarButton(bar, this, QStringLiteral("OKBtn"), QStringLiteral("&Öffnen"), QKeySequence(QStringLiteral("Ctrl+O")));
    CancelBtn = addBarButton(bar, this, QStringLiteral("CancelBtn"), QStringLiteral("&Abbruch"),
                             QKeySequence(QStringLiteral("Ctrl+A")));
    bar->addStretch();
    lay->addLayout(bar);

    auto* grid = new QGridLayout;
    FileEdit = new QLineEdit(QStringLiteral("*.doc"), this);
    FileEdit->setObjectName(QStringLiteral("FileEdit"));
    FileEdit->installEventFilter(this);
    FileListBox1 = new QListWidget(this);
    FileListBox1->setObjectName(QStringLiteral("FileListBox1"));
    PathLabel = new QLabel(this);
    PathLabel->setObjectName(QStringLiteral("PathLabel"));
    DirectoryListBox1 = new QListWidget(this);
    DirectoryListBox1->setObjectName(QStringLiteral("DirectoryListBox1"));
    FilterComboBox1 = new QComboBox(this);
    FilterComboBox1->setObjectName(QStringLiteral("FilterComboBox1"));
    DriveComboBox1 = new QComboBox(this);
    DriveComboBox1->setObjectName(QStringLiteral("DriveComboBox1"));
    auto label = [this](const QString& t, QWidget* buddy) {
        auto* l = new QLabel(t, this);
        l->setBuddy(buddy);
        return l;
    };
    grid->addWidget(label(QStringLiteral("&Dateiname:"), FileEdit), 0, 0);
    grid->addWidget(label(QStringLiteral("&Verzeichnisse"), DirectoryListBox1), 0, 1);
    grid->addWidget(FileEdit, 1, 0);
    grid->addWidget(PathLabel, 1, 1);
    grid->addWidget(FileListBox1, 2, 0);
    grid->addWidget(DirectoryListBox1, 2, 1);
    grid->addWidget(label(QStringLiteral("Datei&typen:"), FilterComboBox1), 3, 0);
    grid->addWidget(label(QStringLiteral("&Laufwerke:"), DriveComboBox1), 3, 1);
    grid->addWidget(FilterComboBox1, 4, 0);
    grid->addWidget(DriveComboBox1, 4, 1);
    FileListBox1->setMinimumSize(220, 200);
    DirectoryListBox1->setMinimumSize(220, 200);
    lay->addLayout(grid);

    // Volumes that are not ready and the system trees under /proc and /sys are no places to pick
    // documents from.
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes())
        if (v.isValid() && v.isReady() && !v.rootPath().startsWith(QStringLiteral("/proc"))
            && !v.rootPath().startsWith(QStringLiteral("/sys")))
            DriveComboBox1->addItem(v.rootPath());
    // Guarantees that the root is offered, even if it was not among the volumes listed.
    if (DriveComboBox1->findText(QDir::rootPath()) < 0)
        DriveComboBox1->insertItem(0, QDir::rootPath());

    // The filter is set while m_dir is still empty, so its fillFiles returns at once and the
    // setDirectory below does the first real fill. The signals are connected later, so this setup
    // triggers none of the handlers.
    setFilter(QStringLiteral("Word-Dokumente (*.doc)|*.doc|Dokumentvorlagen (*.dot)|*.dot|Rich Text Format (*.rtf)|*.rtf|"
                             "Textdateien (*.txt)|*.txt|Microsoft Excel (*.xls)|*.xls|Alle Dateien (*.*)|*.*"));
    setDirectory(QDir::homePath());

    connect(DriveComboBox1, &QComboBox::activated, this, [this](int i) { setDirectory(DriveComboBox1->itemText(i)); });
    connect(DirectoryListBox1, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* it) {
        // For the entry ".." in /home/docs this gives /home/docs/.., which setDirectory shortens
        // to /home.
        setDirectory(QDir(m_dir).absoluteFilePath(it->text()));
    });
    connect(FilterComboBox1, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i < 0)
            return;
        m_mask = FilterComboBox1->itemData(i).toString();
        fillFiles();
    });
    connect(FileListBox1, &QListWidget::currentTextChanged, this, [this](const QString& t) {
        // Clearing the list reports an empty text. Ignoring it keeps the typed name or mask in
        // FileEdit when the folder changes.
        if (!t.isEmpty())
            FileEdit->setText(t);
    });
    connect(FileListBox1, &QListWidget::itemDoubleClicked, this, [this] { FileListBox1DblClick(); });
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    TVars::ApplyVistaLook(this);
}

// Reads pairs of caption and mask separated by "|", and makes the first one active.
// "Text|*.txt|Alle|*.*" gives two entries; a last caption without a mask is dropped.
void TFileCtrls::setFilter(const QString& filter)
{
    // Rebuilding the box would otherwise run the currentIndexChanged handler along the way. With
    // the signals blocked, m_mask has to be set by hand below, and the files are read once.
    QSignalBlocker block(FilterComboBox1);
    FilterComboBox1->clear();
    const QStringList parts = filter.split(QLatin1Char('|'));
    for (int i = 0; i + 1 < parts.size(); i += 2)
        FilterComboBox1->addItem(parts[i], parts[i + 1]);
    FilterComboBox1->setCurrentIndex(FilterComboBox1->count() ? 0 : -1);
    m_mask = FilterComboBox1->count() ? FilterComboBox1->itemData(0).toString() : QStringLiteral("*.*");
    fillFiles();
}

void TFileCtrls::setDirectory(const QString& folder)
{
    // Comes first because both fill methods read m_dir. absolutePath also removes "." and ".."
    // parts, which keeps the comparison in applyPathOrMask meaningful.
    m_dir = QDir(folder).absolutePath();
    PathLabel->setText(QDir::toNativeSeparators(m_dir));
    fillDirectories();
    fillFiles();
}

void TFileCtrls::fillDirectories()
{
    DirectoryListBox1->clear();
    QDir d(m_dir);
    // The root has no parent, so it gets no "..". Elsewhere the entry is added by hand to stand
    // first, and the listing below leaves it out.
    if (!d.isRoot())
        DirectoryListBox1->addItem(QStringLiteral(".."));
    DirectoryListBox1->addItems(d.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase));
}

void TFileCtrls::fillFiles()
{
    if (m_dir.isEmpty())
        return;
    FileListBox1->clear();
    QFileIconProvider icons;
    // "*.*" of the Windows masks means every file.
    QStringList masks = m_mask.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    // Qt takes "*.*" literally and would leave out names without a dot, such as README.
    for (QString& m : masks)
        if (m == QStringLiteral("*.*"))
            m = QStringLiteral("*");
    const QFileInfoList files = QDir(m_dir).entryInfoList(masks, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& f : files)
        FileListBox1->addItem(new QListWidgetItem(icons.icon(f), f.fileName()));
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
        // If the folder in front of the mask does not exist, the mask is applied to the current
        // folder.
        if (QFileInfo(folder).isDir() && folder != m_dir)
            setDirectory(folder);
        // Set after the folder change, so the files are read again with the new mask. The type box
        // keeps its entry, and choosing another type there replaces the typed mask.
        m_mask = fi.fileName();
        fillFiles();
    }
}

void TFileCtrls::FileListBox1DblClick()
{
    if (FileListBox1->count() > 0)
        accept();
}

bool TFileCtrls::eventFilter(QObject* o, QEvent* e)
{
    if (o == FileEdit && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            applyPathOrMask(FileEdit->text());
            // Consumes the key. Passed on, Return could press the dialog's default button and
            // close it instead of applying the text.
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

}
