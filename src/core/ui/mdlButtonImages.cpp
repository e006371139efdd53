/*
 * Fills the shared button-image list from the program's resources. InitImagesList takes each name
 * along the same path: resource bytes into a temporary file, the file into a picture, the picture
 * into the list under that name. The first failure ends the loop, and pictures added before it
 * stay in the list. Success and failure share one way out, which removes the file and ends the
 * progress display before an error is recorded.
 */
#include "core/ui/mdlButtonImages.h"

#include "core/clsResources.h"
#include "core/colErreurs.h"
#include "core/mdlMain.h"
#include "core/mdlResources.h"
#include "core/ui/clsImageList.h"
#include "platform/Vb.h"

#include <QFile>
#include <QImage>
#include <QImageReader>

ButtonImagesProgress::~ButtonImagesProgress() = default;

namespace mdlButtonImages {

namespace {

constexpr qint32 kTextInitializeButtonImages = 4007;
constexpr int kMdlButtonImagesInvalidPicture = 481;

bool writeFile(const QString& path, const QByteArray& bytes, vb::Err& err)
{
    // Closes when the function returns, so the bytes are written out before loadPicture opens the
    // same path.
    QFile file(path);
    // One path serves all pictures, so the previous content is cut off first. Fewer bytes taken
    // than given is a failure too.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        err.raise(vb::errPathFileAccess, QStringLiteral("Path/File access error"));
        return false;
    }
    return true;
}

bool loadPicture(const QString& path, QPixmap& picture, vb::Err& err)
{
    QImageReader reader(path);
    // The file is named .ico whatever it holds; bitmaps are told apart by their content.
    reader.setDecideFormatFromContent(true);
    const QImage image = reader.read();
    if (image.isNull()) {
        err.raise(kMdlButtonImagesInvalidPicture, QStringLiteral("Invalid picture"));
        return false;
    }
    picture = QPixmap::fromImage(image);
    return true;
}

} // namespace

// Each name is both the resource's name and the picture's key in the list, and their number, 21,
// is the number of progress steps.
const QStringList& ButtonImageNames()
{
    static const QStringList names = {
        QStringLiteral("ADDCONFIGFLOWMETER"),
        QStringLiteral("ADDEQUIPEMENT"),
        QStringLiteral("COMMENTAIRE"),
        QStringLiteral("DELCONFIGFLOWMETER"),
        QStringLiteral("DELETE"),
        QStringLiteral("DELETEMODULES"),
        QStringLiteral("ECRIREE2PROM"),
        QStringLiteral("ECRIREPARAMETRES"),
        QStringLiteral("EFFACERECRAN"),
        QStringLiteral("EFFACERTABLE"),
        QStringLiteral("EXECUTERSTAT"),
        QStringLiteral("LIREE2PROM"),
        QStringLiteral("LIREPARAMETRES"),
        QStringLiteral("NOUVEAU"),
        QStringLiteral("RSSI"),
        QStringLiteral("SAVE"),
        QStringLiteral("CANCEL"),
        QStringLiteral("LIRETABLEERREUR"),
        QStringLiteral("COMOPEN"),
        QStringLiteral("COMCLOSE"),
        QStringLiteral("IMPORTEXPORT"),
    };
    return names;
}

clsImageList& ButtonImageList()
{
    // Lives until the program ends, so the address given to the seam stays valid.
    static clsImageList list;
    return list;
}

bool InitImagesList(colErreurs& errors, const QString& moduleName)
{
    clsImageList& list = ButtonImageList();
    // Without this a second run would fail on its first name as a duplicate key.
    list.Clear();
    ButtonImagesSeam::install(&list);

    ButtonImagesProgress* progress = ButtonImagesProgressSeam::get();
    // A missing display or a failed start leaves progress null, and the loading goes on without
    // it.
    if (progress && progress->StartTreatment(mdlResources::GetResString(kTextInitializeButtonImages)))
        progress->InitPrgBar(qint32(ButtonImageNames().size()), false);
    else
        progress = nullptr;

    const QString tempFile = mdlMain::GetInstallFolder() + QStringLiteral("/FicTempo.ico");
    vb::Err err;
    if (clsResources* resources = mdlResources::ResourcesObject()) {
        for (const QString& name : ButtonImageNames()) {
            const QVariant data = resources->GetResData(name, QStringLiteral("ICONES"));
            // Only a byte array can go into the file; other data ends the loading with a type
            // mismatch.
            if (data.metaType().id() != QMetaType::QByteArray) {
                err.raise(vb::errTypeMismatch);
                break;
            }
            QPixmap picture;
            // Each step runs only if the one before it succeeded, so err holds the first failure.
            if (!writeFile(tempFile, data.toByteArray(), err) || !loadPicture(tempFile, picture, err) ||
                !list.Add(name, picture, &err))
                break;
            if (progress) progress->IncTreatment();
        }
    } else {
        err.raise(vb::errObjectNotSet);
    }
    // Reached after a failure as well; if no file was written, the call merely returns false.
    QFile::remove(tempFile);
    if (progress) progress->EndTreatment();

    if (!err) return true;
    errors.AddRuntime(err, moduleName, QStringLiteral("InitImagesList"));
    return false;
}

} // namespace mdlButtonImages
