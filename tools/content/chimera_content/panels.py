"""The win panel, the pause panel and the prize wheel panel with its won-prize presentation."""

from .catalogue import KINDS, PALETTE, PRIZE_SETS
from .jsonbuild import comp, display_name, obj, vec
from .ui import button, call, image, rect, scene_call, text, ui

WHEEL_UI = "@scene:Canvas/WheelPanel:FortuneWheelUI"
WATCH_AGAIN = "@scene:Canvas/WinPanel/Content/WatchAgain:WatchAgain"


def win_panel(parts):
    pieces, pos_markers = [], []
    for i in range(2):
        x = -230 + 460 * i
        pieces.append(ui("Piece%d" % i, (x, 80), (380, 520), [], [
            ui("Bg", (0, 0), (380, 520), [image("ui/PieceBg")]),
            ui("Siluete", (0, 40), (300, 300), [], [
                ui("Image", (0, 0), (300, 300), [image("silhouettes/" + parts[6 + i].asset,
                                                       PALETTE["ink"])])]),
            ui("Picture", (0, 40), (300, 300), [
                image("icons/" + parts[6 + i].asset, type="Filled",
                      fillMethod=KINDS[parts[6 + i].kind]["fill"], fillAmount=0),
                comp("Mask", {"showMaskGraphic": True})], [
                ui("Cover", (0, 0), (300, 300), [image("ui/PieceCover", "#FFFFFFCC")])]),
            ui("Name", (0, -160), (360, 60), [text(parts[6 + i].asset, 40)]),
            ui("Hp", (-90, -215), (170, 50), [text("0", 36, PALETTE["green"])]),
            ui("Dmg", (90, -215), (170, 50), [text("0", 36, PALETTE["red"])]),
        ]))
        pos_markers.append(ui("PiecePos%d" % i, (x, 420), (10, 10)))
    base = "WinPanel/Content/"
    new_items = "NewItemPanel/"
    fields = {
        "levelTextObj": base + "LevelCaption",
        "winObj": base + "YouWin",
        "failedObj": base + "Failed",
        "levelText": base + "LevelText:TextLabel",
        "nextButton": base + "NextButton",
        "retryButton": base + "RetryButton",
        "bodyPartData": "@template:RegularParts",
        "pieceComplete": base + new_items + "PieceComplete",
        "bgImages": [base + new_items + "Piece%d/Bg:Image" % i for i in range(2)],
        "bgActiveSprite": "ui/PieceBgComplete",
        "pieceImages": [base + new_items + "Piece%d/Picture:Image" % i for i in range(2)],
        "siluetePieceImages": [base + new_items + "Piece%d/Siluete/Image:Image" % i
                               for i in range(2)],
        "pieceNames": [base + new_items + "Piece%d/Name:TextLabel" % i for i in range(2)],
        "pieceHps": [base + new_items + "Piece%d/Hp:TextLabel" % i for i in range(2)],
        "pieceDmgs": [base + new_items + "Piece%d/Dmg:TextLabel" % i for i in range(2)],
        "piecesImagePos": [base + new_items + "PiecePos%d" % i for i in range(2)],
        "pieceRateText": base + new_items + "RateText:TextLabel",
        "newItemPanel": base + "NewItemPanel",
        "summaryText": base + "Summary:TextLabel",
        "watchAgain": base + "WatchAgain",
    }
    content = ui("Content", (0, 0), (1080, 1920), [image("ui/Dim", PALETTE["dim"])], [
        ui("LevelCaption", (0, 760), (600, 100), [text("Level", 64)]),
        ui("YouWin", (0, 600), (800, 200), [image("ui/Ribbon", PALETTE["gold"])],
           [ui("Text", (0, 0), (800, 200), [text("YOU WIN!", 110, PALETTE["ink"])])]),
        ui("Failed", (0, 600), (800, 200), [image("ui/Ribbon", PALETTE["red"])],
           [ui("Text", (0, 0), (800, 200), [text("FAILED", 110, PALETTE["cream"])])]),
        ui("LevelText", (0, 760), (600, 100), [text("Level 1", 64)]),
        ui("NewItemPanel", (0, 40), (1000, 900), [image("ui/Panel", PALETTE["panel"])],
           pieces + pos_markers + [
               ui("RateText", (0, -360), (400, 90), [text("%0", 72, PALETTE["gold"])]),
               ui("PieceComplete", (0, 330), (700, 120), [
                   comp("CanvasGroup", {"alpha": 0, "interactable": False,
                                        "blocksRaycasts": False}),
                   image("ui/Ribbon", PALETTE["green"])],
                  [ui("Text", (0, 0), (700, 120), [text("NEW PARTS!", 72)])]),
           ]),
        # why the fight went as it did, one to three lines, under the pieces
        ui("Summary", (0, -470), (1000, 130), [text("", 34)]),
        # the last fight again, at normal or double speed; shown where a fight can be replayed
        ui("WatchAgain", (0, -585), (1000, 90), [comp("WatchAgain")], [
            button("Normal", (-130, 0), (460, 90), "ui/ButtonOrange", "WATCH AGAIN",
                   on_click={"calls": [call(WATCH_AGAIN, "Watch_Again_Clicked")]},
                   label_size=40),
            button("Fast", (230, 0), (200, 90), "ui/ButtonOrange", "2x",
                   on_click={"calls": [call(WATCH_AGAIN, "Watch_Again_Fast_Clicked")]},
                   label_size=40),
        ], active=False),
        # both start below the screen; the panel slides the right one up to y 225
        button("NextButton", (0, -1160), (520, 170), "ui/ButtonGreen", "NEXT",
               on_click=scene_call("Win_Next_Clicked")),
        button("RetryButton", (0, -1160), (520, 170), "ui/ButtonOrange", "RETRY",
               on_click=scene_call("Lose_Next_Clicked")),
    ], active=False)
    return ui("WinPanel", (540, 960), (1080, 1920), [comp("WinPanel", fields)], [content]), fields


def haptic_switch(pos):
    """The haptics switch: its "On" and "Off" children show the state by their alpha."""
    return ui("HapticButton", pos, (130, 130), [image("ui/Round"), comp("Button"),
                                                comp("Haptic")], [
        ui("On", (0, 0), (110, 110), [comp("CanvasGroup"), image("ui/VibrationOn")]),
        ui("Off", (0, 0), (110, 110), [comp("CanvasGroup", {"alpha": 0}),
                                       image("ui/VibrationOff")]),
        # a word on it, so the switch reads for what it is beside others
        ui("Label", (0, 0), (110, 50), [text("HAPTICS", 24)]),
    ])


def display_switch(name, component, label):
    """A pause-panel switch for a display setting: a lit disc when on, a grey one when off."""
    return ui(name, (0, 0), (130, 130), [image("ui/Round"), comp("Button"), comp(component)], [
        ui("On", (0, 0), (110, 110), [comp("CanvasGroup"),
                                      image("ui/RoundFill", PALETTE["gold"])]),
        ui("Off", (0, 0), (110, 110), [comp("CanvasGroup", {"alpha": 0}),
                                       image("ui/RoundFill", "#8D99AE")]),
        ui("Label", (0, 0), (120, 50), [text(label, 22, PALETTE["ink"])]),
    ])


def display_switches():
    return [display_switch("PaletteButton", "PaletteSwitch", "SAFE HUES"),
            display_switch("LowPowerButton", "LowPowerSwitch", "LOW POWER")]


PAUSE_SWITCH_GAP = 200


def pause_panel(switches):
    """Esc's pause panel over everything: resume, and the settings switches in one row, centred
    whatever their number (each built at (0, 0); the row places them). The dim backdrop takes
    every press while the panel shows."""
    first = -PAUSE_SWITCH_GAP * (len(switches) - 1) // 2
    row = []
    for i, switch in enumerate(switches):
        x = first + PAUSE_SWITCH_GAP * i
        if x:
            switch["position"] = vec(x, 0, 0)
        row.append(switch)
    return ui("PausePanel", (540, 960), (1080, 1920), [
        comp("CanvasGroup", {"alpha": 0, "interactable": False, "blocksRaycasts": False}),
        image("ui/Dim", PALETTE["dim"]), comp("PausePanel")], [
        ui("Box", (0, 60), (760, 720), [image("ui/Panel", PALETTE["panel"])], [
            ui("Title", (0, 230), (700, 130), [text("PAUSED", 96, PALETTE["gold"])]),
            button("ResumeButton", (0, 40), (520, 170), "ui/ButtonGreen", "RESUME",
                   on_click={"calls": [call("@scene:Canvas/PausePanel:PausePanel",
                                            "Resume")]}),
            ui("Switches", (0, -190), (700, 160), [], row),
        ]),
        progress_section(),
    ])


PROGRESS = "@scene:Canvas/PausePanel/Progress:ProgressPanel"


def progress_section():
    """Below the pause box: the progress code, shown to copy by hand or typed in to take over a
    save from another device. The YES / NO row shows only while it asks before replacing."""
    def press(name, pos, size, label, method, sprite="ui/ButtonOrange"):
        return button(name, pos, size, sprite, label,
                      on_click={"calls": [call(PROGRESS, method)]}, label_size=34)
    return ui("Progress", (0, -560), (860, 460), [image("ui/Panel", PALETTE["panel"]),
                                                 comp("ProgressPanel")], [
        press("ExportButton", (-205, 150), (390, 110), "EXPORT PROGRESS",
              "Export_Progress_Clicked"),
        press("ImportButton", (205, 150), (390, 110), "IMPORT PROGRESS",
              "Import_Progress_Clicked"),
        ui("Code", (0, 30), (820, 90), [text("", 46, PALETTE["gold"])]),
        ui("Message", (0, -55), (820, 70), [text("", 28)]),
        ui("Confirm", (0, -150), (820, 100), [], [
            press("YesButton", (-150, 0), (240, 100), "YES", "Import_Yes_Clicked",
                  "ui/ButtonGreen"),
            press("NoButton", (150, 0), (240, 100), "NO", "Import_No_Clicked"),
        ], active=False),
    ])


def wheel_panel(specials_by_item):
    prize_sets, set_objects = [], []
    for n, (winner, others) in enumerate(PRIZE_SETS):
        items = [winner] + others
        children = []
        for j, item in enumerate(items):
            angle = j * 72
            name = "Winner" if j == 0 else "Other%d" % (j - 1)
            children.append(obj(name, [rect(150, 150), image("icons/" + item),
                                       comp("WheelPieceDataHolder", {"ItemType": item})],
                                position=(0, 0, 0), rotation=(0, 0, -angle)))
        set_objects.append(obj("Set%d" % n, [rect(700, 700)], children))
        base = "WheelPanel/PickerWheel/Wheel/Prizes/Set%d/" % n
        prize_sets.append({"winner": base + "Winner",
                           "others": [base + "Other%d" % k for k in range(4)]})
    wheel = ui("PickerWheel", (0, 150), (900, 900), [comp("PickerWheel", {
        "prizeSets": prize_sets,
        "spinDuration": 8,
        "sliceChance": 100,
        "wheelCircle": "WheelPanel/PickerWheel/Wheel",
        "backgroundTrackers": ["WheelPanel/PickerWheel/Tracker%d:CanvasGroup" % i
                               for i in range(2)],
        "lightningImage": "WheelPanel/PickerWheel/Lightning:Image",
        "spinLights": ["WheelPanel/PickerWheel/SpinLight%d:Image" % i for i in range(2)],
        "lightColors": [{"angle": a, "color": c} for a, c in
                        ((0, PALETTE["gold"]), (72, PALETTE["accent"]), (144, PALETTE["green"]),
                         (216, PALETTE["sky"]), (288, "#C77DFF"))],
    })], [
        ui("Tracker0", (0, 0), (980, 980), [comp("CanvasGroup", {"alpha": 0}),
                                           image("ui/WheelGlow", PALETTE["gold"])]),
        ui("Tracker1", (0, 0), (1000, 1000), [comp("CanvasGroup", {"alpha": 0}),
                                             image("ui/WheelGlow", PALETTE["accent"])]),
        ui("Wheel", (0, 0), (860, 860), [image("ui/Wheel")],
           [obj("Prizes", [rect(860, 860)], set_objects)]),
        ui("Lightning", (0, 0), (900, 900), [image("ui/WheelLightning", "#FFFFFF99")]),
        ui("SpinLight0", (-300, 420), (120, 120), [image("ui/SpinLight")]),
        ui("SpinLight1", (300, 420), (120, 120), [image("ui/SpinLight")]),
        ui("Pointer", (0, 470), (110, 140), [image("ui/WheelPointer", PALETTE["accent"])]),
    ])
    return ui("WheelPanel", (540, 960), (1080, 1920), [
        comp("CanvasGroup", {"alpha": 0, "interactable": False, "blocksRaycasts": False}),
        comp("FortuneWheelUI", {
            "_pickerWheel": "@scene:Canvas/WheelPanel/PickerWheel:PickerWheel",
            "spinButton": "@scene:Canvas/WheelPanel/SpinButton:Button",
            "claimButton": "@scene:Canvas/WheelPanel/ClaimButton:Button",
            "cantClaimButton": "@scene:Canvas/WheelPanel/CantClaimButton:Button",
            "noThanksButton": "@scene:Canvas/WheelPanel/NoThanksButton:Button",
            "grayBlock": "@scene:Canvas/WheelPanel/GrayBlock:Image"}),
        image("ui/Dim", PALETTE["dim"])], [
        ui("Title", (0, 760), (900, 140), [text("LUCKY WHEEL", 96, PALETTE["gold"])]),
        wheel,
        button("SpinButton", (0, -520), (480, 160), "ui/ButtonGreen", "SPIN",
               on_click={"calls": [call(WHEEL_UI, "Spin")]}),
        button("ClaimButton", (0, -520), (480, 160), "ui/ButtonGreen", "CLAIM",
               on_click={"calls": [call(WHEEL_UI, "RewadedButton")]}),
        button("CantClaimButton", (0, -520), (480, 160), "ui/ButtonGrey", "NO VIDEO"),
        button("NoThanksButton", (0, -700), (360, 100), "ui/ButtonClear", "No thanks",
               label_size=40, on_click={"calls": [call(WHEEL_UI, "NoThanksButtonClicked")]}),
        ui("GrayBlock", (0, 0), (1080, 1920), [
            comp("CanvasGroup", {"alpha": 0, "interactable": False, "blocksRaycasts": False}),
            image("ui/Dim", "#00000080")], active=False),
        end_statue(),
    ])


def end_statue():
    """The won prize's presentation over the dimmed wheel: it flies from the pointer to the
    middle. It never takes the pointer, so the claim and no-thanks buttons stay reachable."""
    s = "@scene:Canvas/WheelPanel/EndStatue/"
    hidden = {"alpha": 0, "interactable": False, "blocksRaycasts": False}
    winners = [winner for winner, _ in PRIZE_SETS]
    return ui("EndStatue", (0, 0), (1080, 1920), [
        comp("PickerWheelEndStatue", {
            "back": s + "Back:CanvasGroup", "render": s + "Render:CanvasGroup",
            "nameText": s + "Name:CanvasGroup", "customEnabler": s[:-1] + ":CustomEnabler",
            "startPos": s + "StartPos", "endPos": s + "EndPos"}),
        comp("CustomEnabler", {
            "wheelItems": [{"item": s + "Render/Prize%d" % n, "itemName": display_name(w)}
                           for n, w in enumerate(winners)],
            "nameText": s + "Name:TextLabel"})], [
        ui("Back", (0, 150), (900, 900), [comp("CanvasGroup", dict(hidden)),
                                          image("ui/WheelGlow", PALETTE["gold"],
                                                raycastTarget=False)]),
        ui("StartPos", (0, 470), (10, 10)),
        ui("EndPos", (0, 150), (10, 10)),
        ui("Render", (0, 150), (520, 520), [comp("CanvasGroup", dict(hidden))], [
            ui("Prize%d" % n, (0, 0), (520, 520), [image("icons/" + w, raycastTarget=False)],
               active=False) for n, w in enumerate(winners)]),
        ui("Name", (0, -230), (900, 140), [comp("CanvasGroup", dict(hidden)),
                                           text("", 80, PALETTE["gold"])]),
    ])


def no_video_notice():
    """The notice a rewarded button shows when its tap gets no video; the crafting screen's
    offers and the wheel share it, so it sits above both and never takes a tap."""
    return ui("NoVideoNotice", (540, 1180), (760, 130), [
        comp("CanvasGroup", {"alpha": 0, "interactable": False, "blocksRaycasts": False}),
        comp("NoVideoNotice"),
        image("ui/Pill", PALETTE["black"] + "DD", raycastTarget=False)], [
        ui("Text", (0, 0), (760, 130), [text("no video right now", 52, PALETTE["cream"])])])
