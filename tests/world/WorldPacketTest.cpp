/*
 * Checks the binary form that WritePacket and ReadPacket give a World: a length-prefixed "SIM"
 * tag, a big-endian 32-bit generation, then one record per cell in row order, with two bytes of
 * age for an empty cell and age plus two bytes of population for a live one. The reader is handed
 * packets whose tag has already been taken off, as AfterTag does. The tests pin down what a short,
 * spoilt or differently sized packet leaves in the reader, and they show that only the generation
 * and the cells cross over.
 */
#include "world/WorldPacket.hpp"

#include "world/World.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{

using Bytes = std::vector<std::uint8_t>;

// Copies the packet's whole buffer from its start, not from the read position, so the tag is
// included in the bytes.
Bytes BytesOf(const sf::Packet& packet)
{
    const auto* data = static_cast<const std::uint8_t*>(packet.getData());
    return Bytes(data, data + packet.getDataSize());
}

// Appends the raw bytes with no length prefix, so the packet holds exactly these bytes and reading
// starts at the first one.
sf::Packet PacketOf(const Bytes& bytes)
{
    sf::Packet packet;
    packet.append(bytes.data(), bytes.size());
    return packet;
}

// A packet ready for ReadPacket: the tag taken off as a reader of whole packets would.
sf::Packet AfterTag(Bytes bytes)
{
    // sf::Packet writes a string as a big-endian 32-bit length followed by its characters, so
    // these seven bytes are the tag "SIM" in the form WritePacket emits it.
    bytes.insert(bytes.begin(), {0, 0, 0, 3, 'S', 'I', 'M'});
    sf::Packet packet = PacketOf(bytes);
    std::string tag;
    // Reading the tag moves the read position to the body, which is where ReadPacket expects to
    // begin.
    packet >> tag;
    EXPECT_EQ(tag, "SIM");
    return packet;
}

void Fill(World& world, Cell cell)
{
    for (std::int32_t row = 0; row < world.GetSize(); ++row)
        for (std::int32_t column = 0; column < world.GetSize(); ++column)
            world.SetCell(column, row, cell);
}

// The cells of the present generation, row by row, as {age, population} pairs.
std::vector<std::pair<int, int>> CellsOf(const World& world)
{
    std::vector<std::pair<int, int>> cells;
    for (std::int32_t row = 0; row < world.GetSize(); ++row)
        for (std::int32_t column = 0; column < world.GetSize(); ++column)
            cells.emplace_back(world.GetCell(column, row).age, world.GetCell(column, row).population);
    return cells;
}

} // namespace

// Twenty-one bytes: seven for the tag and four for generation 5. Then come the cells of row 0 and
// row 1 in column order: (0,0) empty as 00 00, (1,0) as age 00 01 and population 00 02, and two
// more empty cells of two bytes each.
TEST(WorldPacket, SmallWorldIsWrittenAsTheseBytes)
{
    World world(2);
    world.SetGeneration(5);
    world.SetCell(1, 0, Cell{1, 2});
    sf::Packet packet;
    WritePacket(packet, world);
    EXPECT_EQ(BytesOf(packet), (Bytes{0x00, 0x00, 0x00, 0x03, 0x53, 0x49, 0x4D, 0x00, 0x00, 0x00, 0x05, 0x00, 0x00,
                                      0x00, 0x01, 0x00, 0x02, 0x00, 0x00, 0x00, 0x00}));
}

TEST(WorldPacket, IntegersAreBigEndian)
{
    struct Case
    {
        std::int32_t generation;
        Cell cell;
        Bytes body; // behind the tag
    };
    // Each body is the generation followed by one cell record. 258 is 0x00000102, and -1 is four
    // 0xFF bytes in two's complement. The last case shows that the population 2 of an empty cell
    // is neither written nor read back.
    for (const Case& c : {Case{258, Cell{}, {0x00, 0x00, 0x01, 0x02, 0x00, 0x00}},
                          Case{-1, Cell{200, 1}, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0xC8, 0x00, 0x01}},
                          Case{0, Cell{0xABCD, 0x1234}, {0x00, 0x00, 0x00, 0x00, 0xAB, 0xCD, 0x12, 0x34}},
                          Case{0, Cell{0, 2}, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00}}})
    {
        World world(1);
        world.SetGeneration(c.generation);
        world.SetCell(0, 0, c.cell);
        sf::Packet packet;
        WritePacket(packet, world);
        Bytes expected{0, 0, 0, 3, 'S', 'I', 'M'};
        expected.insert(expected.end(), c.body.begin(), c.body.end());
        EXPECT_EQ(BytesOf(packet), expected) << c.generation;

        World reader(1);
        // The reader's cell is seeded with {9,9} to show that the read overwrites it instead of
        // leaving old values in place.
        reader.SetCell(0, 0, Cell{9, 9});
        sf::Packet body = AfterTag(c.body);
        ReadPacket(body, reader);
        EXPECT_TRUE(body);
        EXPECT_EQ(reader.GetGeneration(), c.generation);
        EXPECT_EQ(reader.GetCell(0, 0).age, c.cell.age);
        // An empty cell carries no population on the wire, so it comes back as 0.
        EXPECT_EQ(reader.GetCell(0, 0).population, c.cell.age == 0 ? 0 : c.cell.population);
    }
}

// A 64 by 64 grid has 4096 cells, at 2 bytes each when empty and 4 when live. With 11 bytes of
// header that gives 11 + 8192 = 8203 and 11 + 16384 = 16395.
TEST(WorldPacket, LengthFollowsLiveCells)
{
    World world(64);
    sf::Packet empty;
    WritePacket(empty, world);
    EXPECT_EQ(empty.getDataSize(), 8203u);
    Fill(world, Cell{1, 2});
    sf::Packet full;
    WritePacket(full, world);
    EXPECT_EQ(full.getDataSize(), 16395u);
}

// The reader is first given its own registry, a stepped generation, counts and flags, so the test
// can show that ReadPacket replaces only the generation and the cells.
TEST(WorldPacket, RoundTripCarriesGenerationAndCellsOnly)
{
    World writer(64);
    writer.Randomize();
    writer.SetCell(3, 0, Cell{255, 1});
    writer.SetCell(4, 0, Cell{0, 2}); // an empty cell with a stale number
    writer.SetGeneration(123456);

    World reader(64);
    reader.AddPopulation(2);
    reader.AddPopulation(9);
    for (std::int32_t row : {1, 2, 3})
        reader.SetCell(5, row, Cell{1, 2});
    reader.SetRunning(true);
    reader.SetInterval(0.0f);
    ASSERT_TRUE(reader.Update());
    reader.SetRunning(false);
    // Running, wrapping and interval are moved away from the writer's defaults, so a read that
    // copied them would show.
    reader.SetWrapping(false);
    reader.SetInterval(7.5f);

    sf::Packet packet;
    WritePacket(packet, writer);
    std::string tag;
    packet >> tag;
    ASSERT_EQ(tag, "SIM");
    ReadPacket(packet, reader);
    EXPECT_TRUE(packet);
    // endOfPacket shows that the reader consumed exactly the records that were written, no more
    // and no fewer.
    EXPECT_TRUE(packet.endOfPacket());

    std::vector<std::pair<int, int>> expected = CellsOf(writer);
    // Stale populations of empty cells are not sent, so the expectation zeroes them.
    for (auto& cell : expected)
        if (cell.first == 0)
            cell.second = 0;
    EXPECT_EQ(CellsOf(reader), expected);
    EXPECT_EQ(reader.GetGeneration(), 123456);
    EXPECT_EQ(reader.GetSize(), 64);
    EXPECT_FALSE(reader.IsRunning());
    EXPECT_FALSE(reader.IsWrapping());
    EXPECT_EQ(reader.GetInterval(), 7.5f);
    // Counts are not recomputed from the received cells: the blinker's count of 3 stays. Number 1
    // was never registered, so looking it up still finds the empty record with number 0.
    EXPECT_EQ(reader.FindPopulation(2).count, 3);
    EXPECT_EQ(reader.FindPopulation(9).number, 9);
    EXPECT_EQ(reader.FindPopulation(1).number, 0);
    EXPECT_EQ(reader.GetNoPopulation().count, 0);
}

// Every reader starts full of {3,1} at generation 99, so each case shows which fields a truncated
// read sets and that everything else ends empty.
TEST(WorldPacket, ShortPacketsLeaveTheRestEmpty)
{
    struct Case
    {
        const char* name;
        Bytes body; // behind the tag
        std::int32_t generation;
        std::vector<std::pair<int, int>> cells; // 2 by 2, row by row
    };
    const std::pair<int, int> none{0, 0};
    for (const Case& c : {
             // A missing or partial generation reads as 0. In "age without population" the first
             // cell is the empty record 00 00, and the second gets age 5 but no population, so it
             // becomes {5,0}. In the last case 0x03E8 is age 1000 and 0xFFFF is population 65535;
             // two empty records follow, then age 9 with population 0.
             Case{"nothing", {}, 0, {none, none, none, none}},
             Case{"three bytes of generation", {0, 0, 1}, 0, {none, none, none, none}},
             Case{"generation only", {0, 0, 0, 7}, 7, {none, none, none, none}},
             Case{"one byte of a cell", {0, 0, 0, 7, 0}, 7, {none, none, none, none}},
             Case{"age without population", {0, 0, 0, 7, 0, 0, 0, 5}, 7, {none, {5, 0}, none, none}},
             Case{"age and one byte", {0, 0, 0, 7, 0, 0, 0, 5, 0}, 7, {none, {5, 0}, none, none}},
             Case{"ends after a live cell", {0, 0, 0, 7, 0, 4, 0, 1}, 7, {{4, 1}, none, none, none}},
             Case{"ages above 255 and unknown numbers taken as they come",
                  {0, 0, 0, 1, 0x03, 0xE8, 0xFF, 0xFF, 0, 0, 0, 0, 0, 9, 0, 0}, 1,
                  {{1000, 65535}, none, none, {9, 0}}},
         })
    {
        World reader(2);
        Fill(reader, Cell{3, 1});
        reader.SetGeneration(99);
        sf::Packet packet = AfterTag(c.body);
        ReadPacket(packet, reader);
        EXPECT_EQ(reader.GetGeneration(), c.generation) << c.name;
        EXPECT_EQ(CellsOf(reader), c.cells) << c.name;
    }
}

TEST(WorldPacket, InvalidPacketReadsNothingEvenWithBytesLeft)
{
    // The body has twelve bytes. The first Uint64 takes eight, and the second finds only four and
    // fails, which puts the packet into its error state while four bytes remain.
    sf::Packet packet = AfterTag({0, 0, 0, 7, 0, 1, 0, 1, 0, 1, 0, 1});
    sf::Uint64 tooMuch = 0;
    packet >> tooMuch >> tooMuch; // the second runs short and spoils the packet
    ASSERT_FALSE(packet);

    World reader(2);
    Fill(reader, Cell{3, 1});
    reader.SetGeneration(99);
    // Although records are still present, the spoilt packet yields generation 0 and every cell
    // {0,0}.
    ReadPacket(packet, reader);
    EXPECT_EQ(reader.GetGeneration(), 0);
    EXPECT_EQ(CellsOf(reader), (std::vector<std::pair<int, int>>(4, {0, 0})));

    // A single cell read from a spoilt packet keeps what it held, but an empty one drops its number.
    Cell live{7, 3};
    ReadCell(packet, live);
    EXPECT_EQ(live.age, 7);
    EXPECT_EQ(live.population, 3);
    Cell stale{0, 3};
    ReadCell(packet, stale);
    EXPECT_EQ(stale.population, 0);
}

TEST(WorldPacket, CellRecordsHaveTwoLengths)
{
    // An empty cell is written as its age alone and a live one as age and population, so the two
    // calls add two bytes and then four.
    sf::Packet packet;
    WriteCell(packet, Cell{0, 5});
    EXPECT_EQ(BytesOf(packet), (Bytes{0, 0}));
    WriteCell(packet, Cell{2, 5});
    EXPECT_EQ(BytesOf(packet), (Bytes{0, 0, 0, 2, 0, 5}));

    Cell first{9, 9}, second;
    // ReadCell returns the packet, so reads chain. The first record has age 0, so it leaves
    // population 0 in place of the 9 the cell held.
    ReadCell(ReadCell(packet, first), second);
    EXPECT_EQ(first.age, 0);
    EXPECT_EQ(first.population, 0);
    EXPECT_EQ(second.age, 2);
    EXPECT_EQ(second.population, 5);
    EXPECT_TRUE(packet.endOfPacket());
}

TEST(WorldPacket, OtherGridSizesReadInTheReadersRowOrder)
{
    // The 3 by 3 stream lists ages 10 to 18 in row order. A 2 by 2 reader takes only the first
    // four records and lays them out by its own rows, so 12, from the writer's row 0, lands at the
    // reader's (0,1).
    World large(3);
    for (std::int32_t row = 0; row < 3; ++row)
        for (std::int32_t column = 0; column < 3; ++column)
            large.SetCell(column, row, Cell{std::uint16_t(10 + row * 3 + column), 1});
    large.SetGeneration(4);

    sf::Packet packet;
    WritePacket(packet, large);
    std::string tag;
    packet >> tag;
    World small(2);
    ReadPacket(packet, small);
    EXPECT_EQ(CellsOf(small), (std::vector<std::pair<int, int>>{{10, 1}, {11, 1}, {12, 1}, {13, 1}}));
    EXPECT_EQ(small.GetGeneration(), 4);
    EXPECT_TRUE(packet);
    EXPECT_FALSE(packet.endOfPacket()); // the other five records stay unread

    // In the other direction, four records feed a 3 by 3 reader. They fill its first four cells,
    // the fifth read runs out, every later cell ends {0,0}, and the packet is left failed.
    sf::Packet back;
    WritePacket(back, small);
    back >> tag;
    World reader(3);
    Fill(reader, Cell{1, 2});
    ReadPacket(back, reader);
    EXPECT_EQ(CellsOf(reader), (std::vector<std::pair<int, int>>{
                                   {10, 1}, {11, 1}, {12, 1}, {13, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {0, 0}}));
    EXPECT_FALSE(back);
}

TEST(WorldPacket, SameWorldTwiceGivesTheSameBytesTwice)
{
    World world(5);
    world.Randomize();
    world.SetGeneration(-42);
    sf::Packet once;
    WritePacket(once, world);
    sf::Packet twice;
    // WritePacket appends and returns the packet. Writing twice must therefore give the single
    // encoding twice with nothing between, and a random world yields the same bytes each time.
    WritePacket(WritePacket(twice, world), world);

    const Bytes single = BytesOf(once);
    Bytes expected = single;
    expected.insert(expected.end(), single.begin(), single.end());
    EXPECT_EQ(BytesOf(twice), expected);
}
