// Path confinement of the picture store: whatever names come in, nothing is read, written or
// removed outside the picture root, not even through a symbolic link planted inside it.
#include "FuzzInput.h"

#include "pictures/PictureStore.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

struct Stage {
    fs::path base;
    fs::path outside;
    fs::path root;
    solk::PictureStore* store = nullptr;

    Stage() {
        std::string pattern = (fs::temp_directory_path() / "solk-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        base = pattern;
        outside = base / "outside";
        root = base / "root";
        fs::create_directories(outside / "Images" / "stock");
        fs::create_directories(root / "tolv" / "Images" / "stock");
        std::ofstream(outside / "secret.jpg") << "secret";
        std::ofstream(outside / "Images" / "stock" / "a.jpg") << "secret";
        std::ofstream(root / "tolv" / "Images" / "stock" / "a.jpg") << "picture";
        // Links inside the root that lead out of it: a vendor folder and a picture.
        fs::create_directory_symlink(outside, root / "link");
        fs::create_symlink(outside / "secret.jpg", root / "tolv" / "Images" / "stock" / "s.jpg");
        store = new solk::PictureStore(root);
    }
    ~Stage() {
        delete store;
        std::error_code ignored;
        fs::remove_all(base, ignored);
    }

    // The files outside the root are as they were.
    bool outsideUntouched() const {
        std::size_t files = 0;
        for (const auto& entry : fs::recursive_directory_iterator(outside)) {
            static_cast<void>(entry);
            ++files;
        }
        return files == 4 && fs::file_size(outside / "secret.jpg") == 6;
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Stage stage;
    if (size < 1)
        return 0;
    const auto parts = fuzz::split(fuzz::bytes(data + 1, size - 1), 3);
    const solk::PictureStore& store = *stage.store;
    switch (data[0] % 4) {
    case 0: {
        const auto file = store.read(parts[0], parts[1], parts[2]);
        if (file.result == solk::PictureStore::Result::Ok && file.bytes == "secret")
            std::abort();
        break;
    }
    case 1:
        store.exists(parts[0], parts[1], parts[2]);
        break;
    case 2:
        if (store.write(parts[0], parts[1], parts[2], "written") ==
                solk::PictureStore::Result::Ok &&
            !(solk::isCopath(parts[0]) && solk::isPictureKind(parts[1]) &&
              solk::isPictureName(parts[2])))
            std::abort();
        break;
    default:
        store.remove(parts[0], parts[1], parts[2]);
        break;
    }
    if (!stage.outsideUntouched() || !fs::is_symlink(stage.root / "link"))
        std::abort();
    return 0;
}
