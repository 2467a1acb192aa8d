"""Level scenes with canvas and scenery, crafting bodies, cameras, fight templates, start-up."""

from .bodies import body_template
from .catalogue import BODIES, PALETTE, SPECIAL_BODY
from .craft import (
    CRAFT_CAMERA_DEPTH, body_card, craft_backdrop, craft_hud, craft_panel, craft_tutorial,
    cursor, income_badge, joystick, scroll_content, tutorial_hints)
from .dressing import environment, grass, grass_spots, mark_editor_aids
from .jsonbuild import comp, obj, r3
from .levels import THEMES, TOTAL_LEVELS
from .looks import shape
from .opponents import opponent_tree
from .panels import (display_switches, haptic_switch, no_video_notice, pause_panel, wheel_panel,
                     win_panel)
from .parts import mesh
from .ui import button, call, image, rect, scene_call, text, ui


def sound_button(pos):
    """The sound switch, built like the haptics one, with a word so the two read apart."""
    return ui("SoundButton", pos, (130, 130), [image("ui/Round"), comp("Button"),
                                               comp("SoundSwitch")], [
        ui("On", (0, 0), (110, 110), [comp("CanvasGroup"), image("ui/SoundOn")]),
        ui("Off", (0, 0), (110, 110), [comp("CanvasGroup", {"alpha": 0}), image("ui/SoundOff")]),
        ui("Label", (0, 0), (110, 50), [text("SOUND", 26)]),
    ])


def canvas(theme, parts, specials_by_item):
    win, win_fields = win_panel(parts)
    body_cards = [body_card(i, b[0]) for i, b in enumerate(BODIES)]
    # the special body's entry comes after the regular ones; the selector places it when shown
    special_card = "Card%d" % len(BODIES)
    body_cards.append(body_card(len(BODIES), SPECIAL_BODY[1], SPECIAL_BODY[0]))
    children = [
        ui("LevelLabel", (540, 1790), (520, 110), [text("Level 01", 72), comp("LevelShower")]),
        # a tester's controls, hidden in the shipped game: `chimera --debug` and scripted runs
        # show them to end a level at once
        ui("DebugControls", (540, 960), (1080, 1920), [], [
            button("Next", (-430, 830), (160, 100), "ui/ButtonSmall", "WIN",
                   [comp("Next")], label_size=36),
            button("Retry", (-430, 710), (160, 100), "ui/ButtonSmall", "LOSE",
                   [comp("Retry")], label_size=36)], active=False),
        haptic_switch((975, 1790)),
        sound_button((835, 1790)),
        button("RestartButton", (975, 1650), (130, 130), "ui/Restart", None,
               on_click=scene_call("Lose_Next_Clicked")),
        ui("BodySelectPanel", (540, 960), (1080, 1920), [
            comp("CanvasGroup", {"alpha": 0, "interactable": False, "blocksRaycasts": False}),
            comp("NBodySelector", {
                "Items": ["@scene:Canvas/BodySelectPanel/BodyList/Viewport/Content/Card%d" % i
                          for i in range(len(body_cards))],
                "SpecialBodies": ["@scene:Canvas/BodySelectPanel/BodyList/Viewport/Content/%s:"
                                  "SelectableBody" % special_card]})],
           [
            ui("Title", (0, 620), (900, 140), [text("CHOOSE YOUR ANIMAL", 80)]),
            ui("BodyList", (0, -450), (1080, 420), [
                image("ui/Bar", PALETTE["panelDark"]),
                comp("ScrollRect", {"content": "BodySelectPanel/BodyList/Viewport/Content",
                                    "viewport": "BodySelectPanel/BodyList/Viewport",
                                    "horizontal": True, "vertical": False})], [
                ui("Viewport", (0, 0), (1080, 420), [comp("Mask", {"showMaskGraphic": False}),
                                                     image("ui/Bar", "#FFFFFF10")],
                   [scroll_content((1080, 380), 40, body_cards)])]),
            button("NextButton", (0, -800), (520, 170), "ui/ButtonGreen", "NEXT",
                   [comp("CanvasGroup")],
                   on_click={"calls": [call("@scene:CraftHUD:BodyUIController",
                                            "CraftItemPanel")]}),
        ]),
        craft_panel({"specialPartDatas": "@template:SpecialParts",
                     "specialStoreObjectPrefab": "@template:SpecialStoreSlot:StoreObject"},
                    scroll_content((1040, 340), 24), [
                button("FightButton", (380, 600), (280, 130), "ui/ButtonGreen", "FIGHT",
                       [comp("CanvasGroup")],
                       on_click={"calls": [call("@scene:CraftHUD:BodyUIController",
                                                "StartFight")]}),
                button("TrashButton", (-420, 600), (130, 130), "ui/Round", "X",
                       [comp("CanvasGroup", {"alpha": 0, "interactable": False,
                                             "blocksRaycasts": False})],
                       on_click={"calls": [call("@scene:CraftHUD:BodyUIController",
                                                "ItemsClear")]}),
                button("TopUpButton", (-380, 260), (240, 100), "ui/ButtonOrange", "+150",
                       [comp("CanvasGroup", {"alpha": 0, "interactable": False,
                                             "blocksRaycasts": False}),
                        comp("GainDNAWithRewarded")], label_size=40)], active=False),
        joystick(),
        obj("FloatingNumbers", [rect(10, 10)]),
        # the fight-start hint sits under the stick's ring, below where the fighters stand
        ui("FingerHint", (540, 80), (500, 120), [image("ui/Pill", "#000000AA",
                                                        raycastTarget=False),
                                                  comp("CanvasGroup", {"blocksRaycasts": False}),
                                                  comp("FingerTutorial")],
           [ui("Text", (0, 0), (500, 120), [text("Hold to move", 44)])], active=False),
        tutorial_hints(),
        ui("NewBodyPanel", (540, 960), (900, 900), [
            comp("CanvasGroup", {"alpha": 0, "interactable": False, "blocksRaycasts": False}),
            image("ui/Panel", PALETTE["panel"]),
            comp("NewBodyUnlocked", {"Bodies": ["@scene:Canvas/NewBodyPanel/Pictures/%s" % b[0]
                                                for b in BODIES]}),
            comp("Button", {"onClick": {"calls": [
                call("@scene:Canvas/NewBodyPanel:NewBodyUnlocked", "Click")]}})], [
            ui("Title", (0, 330), (800, 120), [text("NEW ANIMAL!", 80, PALETTE["gold"])]),
            ui("Pictures", (0, 0), (500, 500), [], [
                ui(b[0], (0, 0), (500, 500), [image("icons/%sBody" % b[0])], active=False)
                for b in BODIES])]),
        win,
        ui("WheelAvailablePanel", (540, 960), (820, 520), [
            comp("CanvasGroup", {"alpha": 0, "interactable": False, "blocksRaycasts": False}),
            image("ui/Panel", PALETTE["panel"]), comp("Button"), comp("AvailablePanel")], [
            ui("Title", (0, 120), (760, 140), [text("BOSS DEFEATED!", 80, PALETTE["gold"])]),
            ui("Text", (0, -80), (760, 120), [text("Tap to spin the lucky wheel", 52)]),
        ]),
        wheel_panel(specials_by_item),
        income_badge(),
        no_video_notice(),
        pause_panel([haptic_switch((0, 0)), sound_button((0, 0))] + display_switches()),
        cursor(),
    ]
    return obj("Canvas", [comp("Canvas"), comp("RectTransform", {"size": [1080, 1920],
                                                                 "pivot": [0, 0]})],
               children, layer="UI"), win_fields


def swaying(components):
    """A mesh whose renderer sways with the published wind."""
    components[1].setdefault("fields", {})["sharedMaterial"] = "Foliage"
    return components


def scenery(theme):
    style = theme["scenery"]
    items = []
    spots = [(-14, 7), (-9, 9), (-4, 8), (2, 10), (7, 8), (12, 9), (16, 7), (-17, 10)]
    for i, (x, z) in enumerate(spots):
        s = 0.8 + 0.15 * (i % 3)
        if style == "trees":
            items.append(obj("Tree%d" % i, children=[
                obj("Trunk", mesh(shape("Cylinder", (0.4, 2.0, 0.4), col="#7A5230"), None),
                    position=(0, 1.0, 0)),
                obj("Crown", swaying(mesh(shape("Sphere", (2.2, 2.0, 2.2), col="#3E9B4F"),
                                          None)), position=(0, 2.6, 0))],
                position=(x, 0, z), scale=r3(s)))
        elif style == "cacti":
            items.append(obj("Cactus%d" % i, children=[
                obj("Stem", mesh(shape("Capsule", (0.6, 2.4, 0.6), col="#4F9A57"), None),
                    position=(0, 1.2, 0)),
                obj("Arm", mesh(shape("Capsule", (0.35, 1.0, 0.35), col="#4F9A57"), None),
                    position=(0.45, 1.5, 0), rotation=(0, 0, -35))],
                position=(x, 0, z), scale=r3(s)))
        elif style == "pines":
            items.append(obj("Pine%d" % i, children=[
                obj("Trunk", mesh(shape("Cylinder", (0.35, 1.0, 0.35), col="#6B4A2E"), None),
                    position=(0, 0.5, 0)),
                obj("Needles", swaying(mesh(shape("Cone", (1.8, 2.8, 1.8), col="#2F6B4F"),
                                            None)), position=(0, 2.3, 0)),
                obj("Snow", mesh(shape("Cone", (0.9, 1.0, 0.9), col="#FFFFFF"), None),
                    position=(0, 3.3, 0))], position=(x, 0, z), scale=r3(s)))
        else:
            items.append(obj("Rock%d" % i, children=[
                obj("Stone", mesh(shape("Sphere", (2.0, 1.4, 1.6), col="#3B302C"), None),
                    position=(0, 0.5, 0)),
                obj("Glow", mesh(shape("Box", (0.3, 0.1, 1.2), col="#FF6A2B"), None),
                    position=(0, 1.1, 0), rotation=(0, 30, 0))], position=(x, 0, z),
                scale=r3(s)))
    if style == "trees":
        items.append(grass(grass_spots()))
    backdrop = {"trees": "#6DB561", "cacti": "#D9A86C", "pines": "#DCE8F0",
                "rocks": "#7A3E2E"}[style]
    items.append(obj("Hills", mesh(shape("Sphere", (60, 10, 8), col=backdrop), None),
                     position=(0, -2, 22)))
    if style == "rocks":
        items.append(obj("Volcano", mesh(shape("Cone", (18, 12, 18), col="#4A3A35"), None),
                         [obj("Lava", mesh(shape("Cone", (5, 3, 5), col="#FF6A2B"), None),
                              position=(0, 5, 0))], position=(8, 6, 30)))
    return obj("Scenery", children=items)


def level_scene(theme, level_rows, parts, parts_by_asset, bodies, specials_by_item):
    opponents, seen = [], {}
    for level, _, opp, boss in level_rows:
        if opp[0] not in seen:
            seen[opp[0]] = opp
            tree = mark_editor_aids(opponent_tree(opp, parts_by_asset, bodies))
            tree["position"] = [5, 0, 0]
            opponents.append(tree)
    ui_canvas, _ = canvas(theme, parts, specials_by_item)
    low, high = theme["lane"]
    objects = [
        obj("GameManager", [comp("GameManager", {"HitParticlePool": "@scene:HitParticlePool",
                                                 "GameType": "ThreeD"})]),
        obj("UIManager", [comp("UIManager", {
            "_BodySelectPanel": "@scene:Canvas/BodySelectPanel:CanvasGroup",
            "_WhellPanel": "@scene:Canvas/WheelPanel:CanvasGroup",
            "CraftPanel": "@scene:Canvas/CraftPanel:StoreObjectController",
            "winPanel": "@scene:Canvas/WinPanel:WinPanel",
            "luckyWheelAvailablePanel": "@scene:Canvas/WheelAvailablePanel:AvailablePanel",
            "RestartButton": "@scene:Canvas/RestartButton",
            "_panelOpenningTime": 0.4})]),
        obj("CraftDragController", [comp("CraftDragController", {
            "ScrollRect": "@scene:Canvas/CraftPanel/ShopBar:ScrollRect",
            "inputZ": CRAFT_CAMERA_DEPTH})]),
        craft_hud(),
        craft_tutorial(),
        obj("CraftBodyController", [comp("CraftBodyController", {
            "Bodies": ["@scene:Craft%sBody:Body" % b[0] for b in BODIES] +
                      ["@scene:Craft%sBody:Body" % SPECIAL_BODY[1]]})]),
        obj("Bonus", [comp("Bonus")]),
        obj("HitParticlePool", [comp("SomePool", {"PooledObject": "@template:HitEffect",
                                                  "Count": 6, "CreateType": "Awake"})]),
        obj("WarController", [comp("WarController", {
            "playerHealthBar": "@template:PlayerHealthBar",
            "enemyHealthBar": "@template:EnemyHealthBar",
            "bossHealthBar": "@template:BossHealthBar",
            "playerDamageNumberPrefab": "@template:PlayerDamageNumber",
            "enemyDamageNumberPrefab": "@template:EnemyDamageNumber",
            "winConfetti": "@scene:WinConfetti"})]),
        obj("WinConfetti", [comp("ParticleSystem", {
            "playOnAwake": False, "looping": False, "duration": 1.5, "startLifetime": 2,
            "startSpeed": 6, "startSize": 0.2, "startColor": PALETTE["gold"],
            "rateOverTime": 0, "bursts": [{"time": 0, "count": 80}], "maxParticles": 200,
            "gravityModifier": 0.6, "coneAngle": 40})], active=False),
        obj("StartPointHolder", [comp("StartPointHolder", {
            "MinimumMaximumZValues": [low, high], "PlayerStartTransform": "PlayerStart"})],
            [obj("PlayerStart", position=(-5, 0, 0), rotation=(0, 90, 0))]),
        obj("EnemyPicker", [comp("EnemyPicker", {"AiForLevels": {
            "aiControllers": ["@scene:%s:AiController" % opp[0] for _, _, opp, _ in level_rows],
            "levels": [level for level, _, _, _ in level_rows],
            "isBoss": [boss for _, _, _, boss in level_rows]}})]),
        obj("Main Camera", [comp("Camera", {"fieldOfView": 50, "nearClipPlane": 0.3,
                                            "farClipPlane": 200,
                                            "backgroundColor": theme["sky"]})],
            position=(0, 4.5, -13), rotation=(12, 0, 0), tag="MainCamera"),
        camera_director(),
        # the crafted body stands here, side on to the camera
        obj("BodySpawn", position=(-2, 0, 0), rotation=(0, 90, 0)),
        craft_backdrop(),
        obj("Ground", [comp("MeshFilter", {"primitive": "Box", "size": [60, 1, 40]}),
                       comp("MeshRenderer", {"color": theme["ground"]}),
                       comp("BoxCollider", {"size": [60, 1, 40]}), comp("gizmodrawer")],
            position=(0, -0.5, 8), tag="Ground"),
        # looks only, a hair below the ground: the fight views pull back until both fighters
        # fit, up to some 45 m when they stand at the lane's two ends, and the ground must
        # still fill the bottom of the view
        obj("GroundApron", [comp("MeshFilter", {"primitive": "Box", "size": [200, 1, 120]}),
                            comp("MeshRenderer", {"color": theme["ground"]})],
            position=(0, -0.51, -20)),
        obj("Lane", [comp("MeshFilter", {"primitive": "Box", "size": [high - low, 0.02, 3]}),
                     comp("MeshRenderer", {"color": PALETTE["cream"] + "55"})],
            position=(0, 0.01, 0)),
        scenery(theme),
    ] + environment() + opponents + craft_bodies(bodies) + [ui_canvas]
    return {"objects": objects}


def craft_bodies(bodies):
    """One crafting body per entry of the body list, standing where the crafted body stands."""
    out = []
    special = (SPECIAL_BODY[1], SPECIAL_BODY[2:])
    for name, (size, height, look) in [(b[0], bodies[b[0]]) for b in BODIES] + [special]:
        tree = body_template("Craft%sBody" % name, name, size, height, look, name)
        tree["position"] = [-2, 0, 0]
        tree["rotation"] = [0, 90, 0]
        tree["active"] = False
        out.append(tree)
    return out


# Fight signs are world-space canvases: a unit is a centimetre, so a bar is 1.8 m wide.
SIGN_SCALE = (0.01, 0.01, 0.01)


def sign(name, fields_comp, size, children, tag=None):
    return obj(name, [comp("Canvas", {"renderMode": "WorldSpace"}), rect(*size), fields_comp],
               children, scale=SIGN_SCALE, tag=tag)


PLAYER_BAR_RISE = 2.9
OPPONENT_BAR_RISE = 0.6
FIGHT_PITCH = 10


def fight_templates():
    """The health bars (found by their tags), the damage numbers and the hit effect."""
    def bar(name, tag, colour_key, rise):
        # `rise` lifts the bar clear of the head: the player's follows the fighter's root, an
        # opponent's its "Ofset" point at the top of the body.
        return sign(name, comp("HealthBar", {"fillAmount": "Fill:Image",
                                             "textAmount": "Text:TextLabel",
                                             "offSet": [0, rise, 0]}), (180, 34), [
            ui("Back", (0, 0), (180, 34), [image("ui/Bar", "#00000099", raycastTarget=False)]),
            ui("Fill", (0, 0), (172, 26), [image("ui/Fill", PALETTE[colour_key], type="Filled",
                                                 fillMethod="Horizontal", raycastTarget=False)]),
            ui("Text", (0, 0), (180, 34), [text("0", 28)])], tag=tag)

    def number(name, colour_key):
        return sign(name, comp("DamageNumber", {"text": "Text:TextLabel", "rise": 0.8,
                                                "lifetime": 0.9}), (200, 60),
                    [ui("Text", (0, 0), (200, 60), [text("0", 48, PALETTE[colour_key])])])
    return {
        "templates/fight/PlayerHealthBar.json": bar("PlayerHealthBar", "PlayerHealthBar", "green",
                                                    PLAYER_BAR_RISE),
        "templates/fight/EnemyHealthBar.json": bar("EnemyHealthBar", "NpcHealthBar", "accent",
                                                   OPPONENT_BAR_RISE),
        "templates/fight/BossHealthBar.json": bar("BossHealthBar", "NpcHealthBar", "gold",
                                                  OPPONENT_BAR_RISE),
        "templates/fight/PlayerDamageNumber.json": number("PlayerDamageNumber", "accent"),
        "templates/fight/EnemyDamageNumber.json": number("EnemyDamageNumber", "cream"),
        # One burst of sparks each time the pool hands the effect out and it is played.
        "templates/fight/HitEffect.json": obj("HitEffect", [comp("ParticleSystem", {
            "playOnAwake": False, "looping": False, "duration": 0.4, "startLifetime": 0.5,
            "startSpeed": 4, "startSize": 0.25, "startColor": PALETTE["gold"],
            "endColor": "#FFFFFF00", "rateOverTime": 0, "bursts": [{"time": 0, "count": 24}],
            "coneAngle": 70, "gravityModifier": 0.6, "maxParticles": 60})]),
    }


def camera_director():
    """The director with its views: near and far fight views follow the player's anchor."""
    def vcam(name, offset, fov, active=True, follow=None, pitch=0, framing=False):
        # Framed fight views cut over quickly: a long blend passes through poses that frame
        # neither the crafting view's body nor the pair.
        fields = {"followOffset": list(offset), "fieldOfView": fov,
                  "blendTime": 0.3 if framing else 0.8}
        if follow:
            fields["follow"] = follow
        comps = [comp("VirtualCamera", fields)] + ([comp("FighterFraming")] if framing else [])
        return obj(name, comps, active=active, rotation=(pitch, 0, 0))
    return obj("CameraController", [comp("CameraController", {
        "PerspectiveCamera": "@scene:Main Camera:Camera",
        "FightCloseCamera": "@scene:CameraController/FightClose:VirtualCamera",
        "FightAwayCamera": "@scene:CameraController/FightAway:VirtualCamera",
        "CraftBodySelect": "@scene:CameraController/CraftBodySelect:VirtualCamera",
        "CraftPartSelect": "@scene:CameraController/CraftPartSelect:VirtualCamera",
        "CraftPartSelectAway": "@scene:CameraController/CraftPartSelectAway:VirtualCamera",
        "StartFight": "@scene:CameraController/StartFight:VirtualCamera"})], [
        # the fight views look down a little on the pair, pulled back until both fit
        vcam("FightClose", (0, 3, -9), 45, False, pitch=FIGHT_PITCH, framing=True),
        vcam("FightAway", (0, 4.5, -13), 55, False, pitch=FIGHT_PITCH, framing=True),
        # the crafting views frame the crafted body where it stands
        # the crafting views look down on the crafted body, above the shop bar
        vcam("CraftBodySelect", (0, 2.5, -7), 45, follow="@scene:BodySpawn", pitch=18),
        vcam("CraftPartSelect", (0, 2.5, -6), 45, False, follow="@scene:BodySpawn", pitch=18),
        vcam("CraftPartSelectAway", (0, 3.5, -9), 50, False, follow="@scene:BodySpawn",
             pitch=18),
        vcam("StartFight", (0, 3, -10), 50, False)])


def startup_scene():
    themes = []
    for t in THEMES:
        lo, hi = t["levels"]
        themes.append({"Levels": list(range(lo, hi + 1))})
    # the ad manager, the analytics reporters and the publisher SDK survive the loads, as the
    # loader does
    return {"objects": [obj("SceneLoader", [comp("SceneLoader", {
        "Themes": themes, "totalLevelCount": TOTAL_LEVELS})]), obj("ADSManager", [
            comp("ADSManager", {"ShowADSonStartFight": True})]), obj("SDKLoader", [
                comp("SDKLoader", {"aBVersion": "A"})]), obj("CorvelSDKInitializer", [
                    comp("CorvelSDKInitializer")])]}
