// The gift codes the development service knows: what each one grants and whether a
// character may redeem it once or any number of times, read from a TOML file.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// One item of a code's gift, as the game names it ("金币", "升星石", ...).
struct GiftReward {
    std::string name;
    int32_t number = 0;
};

struct GiftCode {
    std::vector<GiftReward> rewards;
    bool oncePerCharacter = true;
};

class GiftCodeBook {
public:
    // Reading a book; a mistake in the file throws std::runtime_error naming the
    // file, the line and what is wrong.
    static GiftCodeBook Load(const std::string& path);
    static GiftCodeBook Parse(std::string_view text, const std::string& sourceName);

    // The code exactly as typed (codes are case-sensitive), or null.
    const GiftCode* Find(std::string_view code) const;
    size_t Size() const { return codes.size(); }

private:
    std::map<std::string, GiftCode, std::less<>> codes;
};
