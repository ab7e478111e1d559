#!/usr/bin/env python3
"""Writes content/catalog.json: the default catalog and every tuning value of Caseroll.

Each case gets its skins from a theme (finish names) and the armoury (item names). Worths are set
from the case's cost and the rarity, then scaled so that one opening's expected worth is the
case's payout ratio times its cost: below 1 for every paid case but one, so opening is a gamble.
"""
import json
import pathlib
import random

ROOT = pathlib.Path(__file__).resolve().parent.parent

RARITIES = [
    # name, colour, weight, worth multiple of the cost before scaling
    ("Common", "#B0B8C4", 640.0, 0.22),
    ("Uncommon", "#5CC46A", 256.0, 0.55),
    ("Rare", "#3D8BFD", 96.0, 1.4),
    ("Epic", "#A659F2", 32.0, 3.8),
    ("Legendary", "#F5A623", 8.0, 11.0),
    ("Relic", "#EE4B5A", 2.0, 38.0),
]

# Each rarity's name in the game's other languages (English is its own name above); adjectives
# agree with the word for a skin (feminine in Spanish and Portuguese: "una skin Rara", "uma skin Rara").
RARITY_NAMES = {
    "Common": {"de": "Gewöhnlich", "es": "Común", "fr": "Commun", "pl": "Pospolity",
               "pt-BR": "Comum", "ru": "Обычный", "tr": "Sıradan", "uk": "Звичайний"},
    "Uncommon": {"de": "Ungewöhnlich", "es": "Poco común", "fr": "Peu commun",
                 "pl": "Niepospolity", "pt-BR": "Incomum", "ru": "Необычный", "tr": "Sıra dışı",
                 "uk": "Незвичайний"},
    "Rare": {"de": "Selten", "es": "Rara", "fr": "Rare", "pl": "Rzadki", "pt-BR": "Rara",
             "ru": "Редкий", "tr": "Nadir", "uk": "Рідкісний"},
    "Epic": {"de": "Episch", "es": "Épica", "fr": "Épique", "pl": "Epicki", "pt-BR": "Épica",
             "ru": "Эпический", "tr": "Destansı", "uk": "Епічний"},
    "Legendary": {"de": "Legendär", "es": "Legendaria", "fr": "Légendaire", "pl": "Legendarny",
                  "pt-BR": "Lendária", "ru": "Легендарный", "tr": "Efsanevi",
                  "uk": "Легендарний"},
    "Relic": {"de": "Relikt", "es": "Reliquia", "fr": "Relique", "pl": "Relikt",
              "pt-BR": "Relíquia", "ru": "Реликвия", "tr": "Kalıntı", "uk": "Реліквія"},
}

ARMOURY = ["Cutlass", "Longbow", "Hand Cannon", "Warhammer", "Crossbow", "Glaive", "Shortblade",
           "Boomerang", "Trident", "Scythe", "Slingshot", "Mace", "Halberd", "Sabre", "Javelin",
           "Flail", "Rapier", "War Fan", "Chakram", "Blowpipe"]

# name, colour, free, cost, payout ratio, finishes, rarity of each skin (by index)
CASES = [
    ("Starter Crate", "#8A9BB0", True, 0, None,
     ["Scrap Iron", "Driftwood", "Canvas", "Chalk Line", "Tin Foil", "Burlap", "Field Grey",
      "Sandpaper", "Rivet", "Copper Wire"],
     [0, 0, 0, 0, 1, 1, 1, 2, 2, 3]),
    ("Rusty Locker", "#B5651D", False, 50, 0.86,
     ["Oxide", "Flaking Paint", "Old Bolt", "Chain Link", "Patina", "Barn Door", "Hinge",
      "Scrapyard", "Weld Seam", "Iron Bloom", "Furnace"],
     [0, 0, 0, 0, 1, 1, 1, 2, 2, 3, 4]),
    ("Neon Nights", "#FF3EA5", False, 120, 0.88,
     ["Arcade", "Synthwave", "Glowstick", "Night Market", "Laser Grid", "Pink Static",
      "Afterglow", "Holo Sign", "Bassline", "Ultraviolet", "Midnight Drive", "Pixel Rain"],
     [0, 0, 0, 0, 1, 1, 1, 2, 2, 3, 4, 5]),
    ("Desert Mirage", "#E0B35A", False, 200, 0.9,
     ["Dune Sea", "Sandstorm", "Oasis", "Cactus Bloom", "Sunbaked", "Caravan", "Scorpion",
      "Heat Haze", "Sphinx Gold", "Nomad", "Salt Flat", "Mirage", "Dust Devil"],
     [0, 0, 0, 0, 0, 1, 1, 1, 2, 2, 3, 4, 5]),
    ("Frostbite", "#7FD4FF", False, 300, 0.87,
     ["Permafrost", "Snowdrift", "Icicle", "Glacier", "Polar Night", "Hoarfrost", "Blizzard",
      "Frozen Lake", "Aurora", "Crystal Vein", "Whiteout", "Cold Snap", "Ice Queen", "Tundra"],
     [0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 3, 4, 5]),
    ("Jungle Fever", "#3FAE49", False, 450, 0.89,
     ["Canopy", "Vine Wrap", "Monsoon", "Tree Frog", "Orchid", "Mangrove", "Jaguar",
      "Fern Shade", "Temple Moss", "Parrot", "Waterfall", "Firefly", "Lost Idol", "Serpent",
      "Emerald Eye"],
     [0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 3, 4, 5]),
    ("Deep Sea", "#1F5FA8", False, 650, 0.91,
     ["Abyss", "Coral Reef", "Kelp Forest", "Anglerfish", "Pressure", "Sunken Ship", "Tidepool",
      "Riptide", "Pearl Diver", "Leviathan", "Bioluminescent", "Nautilus", "Trench",
      "Siren Song", "Kraken", "Black Pearl"],
     [0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 3, 3, 4, 5]),
    ("Solar Flare", "#FF7A1A", False, 900, 1.04,
     ["Corona", "Sunspot", "Photon", "Eclipse", "Plasma Arc", "Daybreak", "Heliotrope",
      "Solar Wind", "Red Giant", "Ember", "Fusion", "Prominence", "Zenith", "Supernova",
      "Event Horizon", "Helios", "Dawnbringer"],
     [0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 3, 3, 4, 5]),
    ("Midnight Vault", "#4B3C8C", False, 1500, 0.86,
     ["Velvet", "Safecracker", "Moonlit", "Obsidian", "Night Watch", "Silver Key", "Heist",
      "Starless", "Combination", "Gilded Lock", "Shadow Step", "Black Velvet", "Owl Eye",
      "Vault Door", "Crown Jewel", "Phantom", "Noctis", "Eternal Night"],
     [0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 3, 3, 4, 5]),
    ("Aurora Reserve", "#5EF2C8", False, 2500, 0.84,
     ["Borealis", "Prism", "Rainbow Band", "Lumen", "Polar Crown", "Celestial", "Starlight",
      "Nebula", "Halo", "Radiance", "Opal", "Skyfire", "Comet Tail", "Stardust", "Glimmer",
      "Astral", "Seraph", "Firmament", "Infinity", "Northern Star"],
     [0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 3, 3, 4, 4, 5]),
]

FREE_CASE_WORTH = {0: 2.0, 1: 6.0, 2: 15.0, 3: 40.0}


def slug(text):
    return "".join(c.lower() if c.isalnum() else "-" for c in text).strip("-")


def main():
    rng = random.Random(20261222)
    cases = []
    for index, (name, colour, free, cost, payout, finishes, rarities) in enumerate(CASES):
        weights = [RARITIES[r][2] for r in rarities]
        total = sum(weights)
        if free:
            worths = [FREE_CASE_WORTH[r] * rng.uniform(0.8, 1.25) for r in rarities]
        else:
            raw = [cost * RARITIES[r][3] * rng.uniform(0.8, 1.25) for r in rarities]
            expected = sum(w * v for w, v in zip(weights, raw)) / total
            worths = [v * payout * cost / expected for v in raw]
        armoury = ARMOURY[index % len(ARMOURY):] + ARMOURY[:index % len(ARMOURY)]
        skins = []
        for position, (finish, rarity, worth) in enumerate(zip(finishes, rarities, worths)):
            item = armoury[position % len(armoury)]
            skin_name = f"{item} | {finish}"
            skins.append({
                "skinName": skin_name,
                "normalCurrencyWorth": round(worth, 2),
                "rarityIndex": rarity,
                "icon": f"icons/skins/{slug(name)}/{slug(skin_name)}.png",
            })
        cases.append({
            "caseName": name,
            "icon": f"icons/cases/{slug(name)}.png",
            "mainColor": colour,
            "free": free,
            "normalCurrencyOpenCost": cost,
            "skins": skins,
        })

    catalog = {
        "saveVersion": 1.0,
        "defaultNormalCurrency": 500,
        "inventoryMaxSize": 100,
        "musicVolume": 0.7,
        "casesSortMode": "price",
        "skinsSortMode": "rarity",
        "inventorySortMode": "rarity",
        "reel": {
            "transitionDuration": 5.5,
            "timeToWaitAtEnd": 0.8,
            # 1 - (1 - t)^3: fast at first, creeping onto the winner.
            "animationCurve": [
                {"time": 0, "value": 0, "inTangent": 0, "outTangent": 3},
                {"time": 1, "value": 1, "inTangent": 0, "outTangent": 0},
            ],
        },
        "rarities": [
            {"rarityName": n, "mainColor": c, "weight": w, "soundName": "Win" + n,
             "names": RARITY_NAMES[n]}
            for n, c, w, _ in RARITIES
        ],
        "cases": cases,
        # The named sound effects: the click of every button and screen change, the tick of a
        # reel card passing the selector, and one sound per rarity for the result.
        "sounds": [
            {"name": "UIClick", "file": "sounds/UIClick.wav", "volume": 0.6, "pitch": 1.0},
            {"name": "GameScroll", "file": "sounds/GameScroll.wav", "volume": 0.5, "pitch": 1.0},
        ] + [
            {"name": "Win" + n, "file": f"sounds/Win{n}.wav", "volume": 0.9, "pitch": 1.0}
            for n, _, _, _ in RARITIES
        ],
        # The music, played in this order and round again.
        "playlist": ["music/track1.ogg", "music/track2.ogg"],
    }
    out = ROOT / "content" / "catalog.json"
    out.write_text(json.dumps(catalog, indent=2, ensure_ascii=False) + "\n", encoding="utf-8")
    print(f"wrote {out}")


if __name__ == "__main__":
    main()
