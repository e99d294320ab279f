/*
 * Holds the dialog's wording as plain tables that are built anew on each call, so callers own
 * their copies. Both sides' tables share the same layout, and the pairing of a taunt with its
 * answer rests on position alone. Changing the order on one side therefore means changing it on
 * the other.
 */
#include "bosses/DialogLines.h"

namespace dialog {

// The empty first entry lets a stage number serve as the index: stage 4 gives "Spitspaz" with no
// subtraction.
std::vector<std::string> CommanderNames() {
  return {"",       "Brazut", "Zerunx", "Gezbek", "Spitspaz",
          "Nazgel", "Mornuk", "Trugon", "Kerugm", "Gixemuek"};
}

// Stage 2 with version 1 is row 1, entry 1: "Zerunx: This is war! Ghee'Haaw! Zerunx smash you!".
// The names are written out here, so a change in `CommanderNames` does not reach these lines.
std::vector<std::vector<std::string>> CommanderVersionedLines() {
  return {
      {"Brazut: How dare you come to Brazut?! Squash boy! Waaargh!",
       "Brazut: You wanna beat Brazut with that little toy? Tee hee har har hur ur!!!",
       "Brazut: Wanna fight Brazut?! Who you think you arrrrr?!"},
      {"Zerunx: Hoy, you funny boy! You can't beat the mighty Zerunx!",
       "Zerunx: This is war! Ghee'Haaw! Zerunx smash you!",
       "Zerunx: Grrrrr!!! Boring boy! Feel the anger of Zerunx!"},
      {"Gezbek: G'Roat!!! Gezbek crunch boys!!! Dinner time!",
       "Gezbek: Gezbek hungry! Gezbek eat boy! Nom nom nom!!!",
       "Gezbek: Gezbek crush your funny plane! Goblins, we eat boy for dinner!"},
      {"Spitspaz: Tolvaru, we finally meet! Spitspaz make boy burgers! Yum yum!",
       "Spitspaz: Grrrrr, you really have the guts! Too bad Spitspaz must smash your toy plane!",
       "Spitspaz: Spitspaz hurt boy! Prepare for pain! Waaargh!"},
      {"Nazgel: Tolvaru, I was waiting for you! Now you feel my rage! Aarghh!",
       "Nazgel: Nobody mess with Nazgel! Now you gonna pay!",
       "Nazgel: Nazgel destroy boys for fun! You be next! Grrrrr!!!"},
  };
}

// Some answers fit one commander only: row 3, entry 2 speaks to Spitspaz by name, so it must stay
// in the row of stage 4.
std::vector<std::vector<std::string>> HeroVersionedLines() {
  return {
      {"Juvo: One does not simply threathen a human.", "Juvo: I sting like a bee. Can you feel it?",
       "Juvo: I'm widely known as goblin extreminator. Let me show you why."},
      {"Juvo: This isn't the human you're looking for.",
       "Juvo: Your feet smell bad, I guarantee it!",
       "Juvo: You dialed wrong number, there's no human here."},
      {"Juvo: I will serve you yourself for dinner.", "Juvo: Holy macaroni, a talking goblin!",
       "Juvo: Do you know what roast goblin tastes like?"},
      {"Juvo: You cannot scare me cuz you're funny looking.",
       "Juvo: I will digitally remove your head from your body.",
       "Juvo: Hohoho, Spitspaz...You have a...beautiful name, man."},
      {"Juvo: Ever looked yourself in a mirror or too afraid to buy one?",
       "Juvo: I will destroy you. Then I will hurt you.",
       "Juvo: Why don't you just return to wherever you came from?"},
  };
}

// Entry 0 belongs to stage 6 and entry 3 to stage 9.
std::vector<std::string> CommanderSingleLines() {
  return {"Mornuk: boy beat Mornuk in that toy?! Tee hee har har hur ur!",
          "Trugon: Do you know who is I? Trugon smash you in pieces!!! Waaargh!",
          "Kerugm: Mighty Kerugm crunch you in no time! Foolish little boy!",
          "Gixemuek: RAWR!!!! This is your end! Gixemux smash boy!!!"};
}

// The third answer jokes about Kerugm and has to stay at index 2, beside his own line for stage 8.
std::vector<std::string> HeroSingleLines() {
  return {"Juvo: I'll deal with you quickly, I have better things to do.",
          "Juvo: This is getting ridiculous.", "Juvo: What's with these names? Kerugm, really?",
          "Juvo: You have no power here."};
}

// The name goes in twice, as speaker and inside the sentence. "Trugon" gives exactly the line he
// speaks on stage 7.
std::string CommanderLateLine(const std::string& name) {
  return name + ": Do you know who is I? " + name + " smash you in pieces!!! Waaargh!";
}

const char* HeroLateLine() {
  return "Juvo: Less talking, more fighting! I'll show you my strength on the battlefield!";
}

// Entry 3 is two literals joined by the compiler. A comma between them would make ten entries and
// move every later index up by one.
std::vector<std::string> TutorialLines() {
  return {"Tap, hold & move your finger to navigate the plane!",
          "Collect stars to buy upgrades & weapons for your plane!",
          "Release finger to use super weapons!",
          "You didn't release your finger, I don't have time for this. Now click on weapon to use "
          "it!",
          "Click on weapon to use it!",
          "Upgrade your weapons in the hangar.",
          "Beware! This is a very powerful enemy!",
          "Wizmaz: Mighty Wizmaz crunch you in no time! Foolish little boy!",
          "This ends now!"};
}

// The pointer is to a string literal, so it stays valid for the whole run and must not be freed.
const char* SenseiHangarLine() {
  return "This is the hangar, here you can spend your precious stars to upgrade your plane.";
}

}  // namespace dialog
