// A list file is a signature, a record of numbers and counted texts, and the hash of that record. Files are put in
// place whole, because two views may be fetching the same picture while a third reads it.

#include "game/crosspromo/promotion_cache.h"

#include <charconv>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/render/texture.h"
#include "engine/storage/preferences.h"
#include "game/crosspromo/cross_promotions_controller.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using Client = Vantor::CrossPromotionsController;

// Serialize writes it first and Deserialize compares it byte for byte. A change to the record's
// layout needs a new signature, because the hash of an older file would still match and its fields
// would be misread.
constexpr std::string_view kSignature = "Promotions 1\n";
constexpr int kJpegQuality = 100;
constexpr int kLongestSide = 2048;  // pixels
// A stored instant is its ticks, with this bit set to say that they count UTC.
constexpr Ticks kUtcMark = Ticks{1} << 62;

// Nothing when the file can't be opened. An empty file gives an empty text, which Deserialize
// rejects at the signature.
std::optional<std::string> ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream content;
    content << in.rdbuf();
    return std::move(content).str();
}

// Throws std::runtime_error, and then leaves the older file as it was.
void ReplaceFile(const fs::path& file, const std::string& bytes) {
    // No picture's name has a space in it.
    const std::size_t writer = std::hash<std::thread::id>()(std::this_thread::get_id());
    // The draft lies in the target's own folder, so that the rename stays within one file system
    // and can replace the file in one step. The thread's hash in the name is there to keep two
    // writing threads out of one draft.
    const fs::path draft = file.parent_path() / ("draft " + std::to_string(writer));
    std::ofstream out(draft, std::ios::binary);
    out << bytes;
    // Closing writes out what is still buffered, so a full disk shows in the state of `out` before
    // the rename could put a cut-off file in place.
    out.close();
    std::error_code error;
    if (out) fs::rename(draft, file, error);
    if (out && !error) return;
    fs::remove(draft, error);
    throw std::runtime_error("can't write " + file.string());
}

// Appends to `bytes`, which may start out filled, as when Serialize hands in the signature. Fields
// carry no type or name, so they must be read back in exactly the order they were written.
class RecordWriter {
public:
    // Four bytes, the lowest first, whatever the machine's own order: 258 becomes 2, 1, 0, 0. The
    // value has to fit in 32 bits.
    void Number(std::size_t value) {
        for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>(value >> shift);
    }
    void Text(std::string_view text) {
        Number(text.size());
        bytes += text;
    }

    std::string bytes;
};

// Throws std::runtime_error instead of reading past the end.
class RecordReader {
public:
    // Keeps a view and not a copy, so the bytes must outlive the reader and every piece that Take
    // has returned.
    explicit RecordReader(std::string_view bytes) : rest(bytes) {}

    std::string_view Take(std::size_t count) {
        if (count > rest.size()) throw std::runtime_error("the file ends too soon");
        // The exchange returns the old rest while storing the shortened one: with "abcde" left,
        // Take(2) returns "ab" and leaves "cde".
        return std::exchange(rest, rest.substr(count)).substr(0, count);
    }
    std::uint32_t Number() {
        std::uint32_t value = 0;
        for (int shift = 0; shift < 32; shift += 8) {
            // Goes through unsigned char because a plain char may be signed, and a byte such as
            // 200 would then come out negative.
            value |= std::uint32_t{static_cast<unsigned char>(Take(1).front())} << shift;
        }
        return value;
    }
    std::string_view Text() { return Take(Number()); }

private:
    std::string_view rest;
};

std::string Serialize(const Vantor::Promotions& promotions) {
    RecordWriter record;
    // The flag before the count keeps absent options apart from an empty list: absent is written
    // as 0, empty as 1 and then 0.
    record.Number(promotions.rawOptions.has_value());
    if (promotions.rawOptions) {
        record.Number(promotions.rawOptions->size());
        for (const std::string& option : *promotions.rawOptions) record.Text(option);
    }
    record.Number(promotions.rawList.size());
    for (const auto& item : promotions.rawList) {
        record.Text(item->ClassName());
        record.Text(item->bundleId);
        // A negative order keeps its bits: -1 is stored as 4294967295, and the cast in ReadItem
        // makes it -1 again.
        record.Number(static_cast<std::uint32_t>(item->order));
        record.Text(item->title);
        record.Text(item->url);
        for (const auto& [key, picture] : item->Pictures()) {
            // One missing picture gives up the whole list. SavePromotionsCache catches this and
            // removes the list file.
            if (!*picture) throw std::runtime_error(item->title + " has no " + key);
            // The name picks the format. A picture that was just downloaded has an empty name and
            // is therefore stored as PNG.
            record.Text(Texture2DSerializationSurrogate::GetObjectData(*picture->texture, picture->name));
        }
    }

    RecordWriter file{std::string(kSignature)};
    file.Text(record.bytes);
    file.Number(StableHash(record.bytes));
    return file.bytes;
}

// Mirrors the item part of Serialize field by field. The class name comes first because it decides
// which object is made, and so how many pictures follow.
std::shared_ptr<Vantor::LinkedPromotion> ReadItem(RecordReader& record) {
    auto item = Vantor::LinkedPromotion::Create(record.Text());
    if (!item) throw std::runtime_error("an item is of no known kind");
    item->bundleId = record.Text();
    item->order = static_cast<int>(record.Number());
    item->title = record.Text();
    item->url = record.Text();
    // Pictures gives pointers to the item's own members, so assigning through them fills the item.
    // The order it lists them in is part of the file format.
    for (const auto& field : item->Pictures()) {
        *field.picture = Texture2DSerializationSurrogate::SetObjectData(record.Text());
        if (!*field.picture) throw std::runtime_error("a picture is damaged");
    }
    return item;
}

// Works from the outside in: signature, length and hash are checked before a single field of the
// record is read. Throws std::runtime_error at the first thing that doesn't fit.
Vantor::Promotions Deserialize(std::string_view bytes) {
    RecordReader file(bytes);
    if (file.Take(kSignature.size()) != kSignature) throw std::runtime_error("it is not a list of promotions");
    const std::string_view content = file.Text();
    if (file.Number() != StableHash(content)) throw std::runtime_error("the file is damaged");

    RecordReader record(content);
    Vantor::Promotions promotions;
    if (record.Number() != 0) {
        promotions.rawOptions.emplace();
        for (auto left = record.Number(); left > 0; --left) promotions.rawOptions->emplace_back(record.Text());
    }
    for (auto left = record.Number(); left > 0; --left) {
        const auto item = promotions.rawList.emplace_back(ReadItem(record));
        // The first item is compared with itself and passes; each later one must share its class.
        // Promotions::IsValidPromotion depends on this, since it looks at the first item only.
        if (item->ClassName() != std::string_view(promotions.rawList.front()->ClassName())) {
            throw std::runtime_error("the items are of different kinds");
        }
    }
    return promotions;
}

}  // namespace

// std::hash is only sure to agree within one run of a program, so it can't serve for a value that
// is kept in a file.
std::uint32_t StableHash(std::string_view bytes) {
    std::uint32_t hash = 2166136261u;  // FNV-1a
    // The product wraps at 32 bits. The cast makes bytes above 127 count the same whether or not
    // the platform's char is signed.
    for (const char byte : bytes) hash = (hash ^ static_cast<unsigned char>(byte)) * 16777619u;
    return hash;
}

std::optional<std::string> ImageFileName(const std::string& address) {
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole address is taken.
    // "a/b.png" gives "b.png", and "a/" gives an empty name, which is refused below.
    const std::string_view name = std::string_view(address).substr(address.rfind('/') + 1);
    // The system would end a name at a null character.
    if (name.empty() || name == "." || name == ".." || name.find('\0') != name.npos) return std::nullopt;
    // The lists lie in the same folder under names with this ending, so a picture must not be
    // written over one.
    if (name.ends_with(Client::PROMOTIONS_CACHE_FILENAME)) return std::nullopt;
    return std::string(name);
}

std::string Texture2DSerializationSurrogate::GetObjectData(const Texture& texture, std::string_view name) {
    return name.ends_with(".jpg") ? texture.Pixels().EncodeJpeg(kJpegQuality) : texture.Pixels().EncodePng();
}

Vantor::PromotionPicture Texture2DSerializationSurrogate::SetObjectData(std::string_view bytes) {
    std::optional<Image> image = Image::Decode(bytes, kLongestSide);
    // The bytes don't tell a name, so it stays empty here and LoadCacheTexture adds the one it
    // read from.
    return {image ? Texture::FromImage(std::move(*image)) : nullptr, ""};
}

namespace Vantor {

// Gives an empty picture when the file is missing and also when the address yields no usable name.
// A file that can't be decoded gives a name with a null texture, so test the picture itself and
// not its name.
PromotionPicture PromotionItem::LoadCacheTexture(const std::string& textureUrl, const fs::path& folder) {
    const std::optional<std::string> name = ImageFileName(textureUrl);
    const std::optional<std::string> bytes = name ? ReadFile(folder / *name) : std::nullopt;
    if (!bytes) return {};
    return {Texture2DSerializationSurrogate::SetObjectData(*bytes).texture, *name};
}

// False makes ReadPromotion turn the whole item down, even though its picture was downloaded.
bool PromotionItem::SaveCacheTexture(const Texture& texture, const std::string& textureUrl, const fs::path& folder) {
    const std::optional<std::string> name = ImageFileName(textureUrl);
    if (!name) return false;
    try {
        ReplaceFile(folder / *name, Texture2DSerializationSurrogate::GetObjectData(texture, *name));
        return true;
    } catch (const std::runtime_error& error) {
        LogError("{}", error.what());
        return false;
    }
}

fs::path CrossPromotionsController::GetTemporaryPath() {
    return App().folders.cache / PROMOTIONS_CACHE_DIR;
}

// Without the folder no picture can be saved, and each says so.
void CrossPromotionsController::CreateCacheFolder() {
    std::error_code ignored;
    fs::create_directories(GetTemporaryPath(), ignored);
}

// Ends with an empty folder rather than none, because ReplaceFile doesn't create the folder it
// writes to.
void CrossPromotionsController::DeleteCacheFolder() {
    std::error_code ignored;
    fs::remove_all(GetTemporaryPath(), ignored);
    CreateCacheFolder();
}

// Returns 0 for whatever is not sound: an empty text, characters after the number, a negative
// number, or an instant above kMaxTicks.
Ticks CrossPromotionsController::LoadPromotionsCacheExpirationDate(const std::string& key) {
    const std::string text = Prefs().GetText(key + PROMOTIONS_CACHE_EXPIRATION_DATE_KEY);
    Ticks stored = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), stored);
    // Masks the mark away, so 5 and kUtcMark + 5 both read as 5.
    const Ticks instant = stored & (kUtcMark - 1);
    const bool isSound =
        error == std::errc() && end == text.data() + text.size() && stored >= 0 && instant <= kMaxTicks;
    return isSound ? instant : 0;
}

void CrossPromotionsController::SavePromotionsCacheExpirationDate(const std::string& key, Ticks instant) {
    // The instant must not be negative and must lie below the mark, or the two couldn't be told
    // apart on loading.
    Prefs().SetText(key + PROMOTIONS_CACHE_EXPIRATION_DATE_KEY, std::to_string(instant | kUtcMark));
}

std::shared_ptr<Promotions> CrossPromotionsController::LoadPromotionsCache(const std::string& key,
                                                                           const fs::path& folder) {
    const std::optional<std::string> bytes = ReadFile(folder / (key + PROMOTIONS_CACHE_FILENAME));
    try {
        return bytes ? std::make_shared<Promotions>(Deserialize(*bytes)) : nullptr;
    } catch (const std::runtime_error& error) {
        LogError(std::string("Failed to deserialize. Reason: ") + error.what());
        return nullptr;
    }
}

void CrossPromotionsController::SavePromotionsCache(const std::string& key, const Promotions& promotions,
                                                    const fs::path& folder) {
    const fs::path file = folder / (key + PROMOTIONS_CACHE_FILENAME);
    try {
        // Serialize finishes before ReplaceFile begins, so if it throws no draft has been made.
        ReplaceFile(file, Serialize(promotions));
    } catch (const std::runtime_error& error) {
        LogError(std::string("Failed to serialize. Reason: ") + error.what());
        // The older list must not pass for the one whose expiry was just stored.
        std::error_code ignored;
        fs::remove(file, ignored);
    }
}

}  // namespace Vantor
}  // namespace game
